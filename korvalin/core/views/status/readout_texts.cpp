#include "core/views/status/readout_texts.h"

#include <cmath>

#include "core/text/number_format.h"

namespace korvalin {
namespace {

constexpr int kReadoutPositionPrecision = 20;
constexpr int kElapsedPrecision = 6;
constexpr int kElapsedDecimals = 1;

}  // namespace

double PositionInUnits(std::int32_t position, const UnitState& units) {
    // 31 bits of count times a 24-bit mantissa: exact in the 64-bit mantissa of long double, so
    // the only rounding is the one to float32 that the steps are defined by.
    const auto scaled = static_cast<float>(static_cast<long double>(position) *
                                           static_cast<long double>(units.countsScale));
    const float steps = std::floor(scaled);
    // Two 24-bit mantissas: exact in double.
    return static_cast<double>(steps) * static_cast<double>(units.unitsPerStep);
}

std::string PositionText(std::int32_t position, const UnitState& units, std::int32_t decimals,
                         std::string_view thousandsSeparator) {
    return FormatNumber(PositionInUnits(position, units), kReadoutPositionPrecision, decimals,
                        thousandsSeparator);
}

std::string ElapsedTimeText(float seconds) {
    return FormatFixed(seconds, kElapsedPrecision, kElapsedDecimals);
}

}  // namespace korvalin
