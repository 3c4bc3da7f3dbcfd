#pragma once
// The automatic axis ranges of the signal strength and position plots. A range restarts around
// the first value of a sweep or rescale with a 5 % margin and afterwards only grows, by 5 %
// beyond the value that fell outside it. Both plots use these same rules.
//
// The expressions are evaluated in long double (64-bit mantissa on x86-64) with the double
// constants 0.05, 1.05 and 0.95, then truncated toward zero. The extra precision is visible:
// 1000 - 1000 * 0.05 lies just below 950 and gives 949; 900 * 0.95 gives 854.

#include <cstdint>

namespace korvalin {

// A position axis range in counts.
struct CountRange {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;

    bool operator==(const CountRange&) const = default;
};

// A velocity axis range in counts per second, kept in single precision.
struct VelocityRange {
    float minimum = 0.0f;
    float maximum = 0.0f;

    bool operator==(const VelocityRange&) const = default;
};

// The range a sweep or rescale starts with: p with 5 % on either side, -1 ... 1 around 0.
// Its minimum is always below its maximum.
CountRange RangeAround(std::int32_t p);
// v - 0.01 ... v + 0.01.
VelocityRange RangeAround(float v);

// Widens the range when p (or v) lies outside it; true when it grew. A range whose minimum is
// below its maximum keeps that order. Results beyond the int32 limits stop at the limits.
bool GrowToHold(CountRange& range, std::int32_t p);
bool GrowToHold(VelocityRange& range, float v);

// The range a plot places points in: a manual range with equal ends gets one unit more at the
// top (below at the int32 limit), so that a plot never divides by an empty range. The labels
// keep showing the range as set.
CountRange Drawable(CountRange range);
VelocityRange Drawable(VelocityRange range);

}  // namespace korvalin
