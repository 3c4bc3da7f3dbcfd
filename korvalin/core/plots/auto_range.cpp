#include "core/plots/auto_range.h"

#include <limits>

namespace korvalin {
namespace {

constexpr double kMargin = 0.05;
constexpr double kGrowAway = 1.05;    // moves a value away from zero
constexpr double kGrowToward = 0.95;  // moves a value toward zero
constexpr double kVelocityMargin = 0.01;

using Extended = long double;

// Toward zero, as the axis expects; a stored position is any int32, so the grown bound may
// not fit and then stops at the limit instead of overflowing.
std::int32_t Truncate(Extended x) {
    constexpr Extended lowest = std::numeric_limits<std::int32_t>::min();
    constexpr Extended highest = std::numeric_limits<std::int32_t>::max();
    if (x <= lowest) {
        return std::numeric_limits<std::int32_t>::min();
    }
    if (x >= highest) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(x);
}

// The factor that moves x outward when it bounds the range on the side of its own sign.
Extended Away(Extended x) {
    return x * Extended{kGrowAway};
}
Extended Toward(Extended x) {
    return x * Extended{kGrowToward};
}

}  // namespace

CountRange RangeAround(std::int32_t p) {
    if (p == 0) {
        return {-1, 1};
    }
    const Extended value = p;
    const Extended margin = value * Extended{kMargin};
    const std::int32_t outer = Truncate(margin + value);  // farther from zero
    const std::int32_t inner = Truncate(value - margin);  // nearer to zero
    return p > 0 ? CountRange{inner, outer} : CountRange{outer, inner};
}

VelocityRange RangeAround(float v) {
    const Extended value = v;
    return {static_cast<float>(value - Extended{kVelocityMargin}),
            static_cast<float>(value + Extended{kVelocityMargin})};
}

bool GrowToHold(CountRange& range, std::int32_t p) {
    bool grew = false;
    if (p > range.maximum) {
        range.maximum = Truncate(p > 0 ? Away(p) : Toward(p));
        grew = true;
    }
    if (p < range.minimum) {
        range.minimum = Truncate(p < 0 ? Away(p) : Toward(p));
        grew = true;
    }
    return grew;
}

bool GrowToHold(VelocityRange& range, float v) {
    bool grew = false;
    if (v > range.maximum) {
        range.maximum = static_cast<float>(v > 0.0f ? Away(v) : Toward(v));
        grew = true;
    }
    if (v < range.minimum) {
        range.minimum = static_cast<float>(v < 0.0f ? Away(v) : Toward(v));
        grew = true;
    }
    return grew;
}

CountRange Drawable(CountRange range) {
    if (range.minimum != range.maximum) {
        return range;
    }
    if (range.maximum == std::numeric_limits<std::int32_t>::max()) {
        --range.minimum;
    } else {
        ++range.maximum;
    }
    return range;
}

VelocityRange Drawable(VelocityRange range) {
    if (range.minimum == range.maximum) {
        range.maximum += 1.0f;
    }
    return range;
}

}  // namespace korvalin
