#pragma once
// A place on a plot box, and the one way a computed coordinate becomes a pixel: a value that is
// not finite or does not fit a 32-bit coordinate has no pixel, and the plots draw nothing for it.
// Ranges and window lengths come from settings files and typed limits, so any double can arrive
// here; converting such a value to an integer unchecked would be undefined.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace korvalin {

struct Pixel {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator==(const Pixel&) const = default;
};

// The value truncated toward zero, when it is finite and within int32.
inline std::optional<std::int32_t> PixelCoordinate(double value) {
    // Bounds one past the int32 ends, so that every value that truncates into range passes.
    constexpr double kBelow = static_cast<double>(std::numeric_limits<std::int32_t>::min()) - 1.0;
    constexpr double kAbove = static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1.0;
    if (!std::isfinite(value) || value <= kBelow || value >= kAbove) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace korvalin
