/*
 * Turns the two ends of a plot axis into its five labels. Each axis first converts its ends to
 * display units in single precision, then Quarters interpolates between them in double and applies
 * that axis's number format, so rounding of the ends carries into the inner labels.
 */
#include "core/plots/plot_axis_texts.h"

#include <functional>

#include "core/text/number_format.h"
#include "core/views/status/readout_texts.h"

namespace korvalin {
namespace {

constexpr int kGeneralPrecision = 7;
constexpr int kGeneralExponentDigits = 3;
constexpr int kTimePrecision = 9;
constexpr int kTimeDecimals = 1;
constexpr int kAxisPositionPrecision = 8;
constexpr int kPositionDecimals = 3;
constexpr int kVelocityPrecision = 4;
constexpr int kVelocityDecimals = 2;

// minimum, then a quarter, half and three quarters of the way, then maximum.
AxisTexts Quarters(double minimum, double maximum,
                   const std::function<std::string(double)>& format) {
    // For 0 to 1000 the span is 1000 and the values are 0, 250, 500, 750 and 1000. The maximum is
    // formatted as given, not recomputed from the span; equal ends give five equal texts.
    const double span = maximum - minimum;
    return {format(minimum), format(minimum + span * 0.25), format(minimum + span * 0.5),
            format(minimum + span * 3 * 0.25), format(maximum)};
}

// A position end as the axis shows it: whole steps in display units, kept as float32.
double AxisEnd(std::int32_t position, const UnitState& units) {
    return static_cast<float>(PositionInUnits(position, units));
}

}  // namespace

AxisTexts PositionAxisTexts(std::int32_t minimum, std::int32_t maximum, const UnitState& units) {
    return Quarters(AxisEnd(minimum, units), AxisEnd(maximum, units), [](double value) {
        return FormatGeneral(value, kGeneralPrecision, kGeneralExponentDigits);
    });
}

AxisTexts TimeAxisTexts(float windowStart, float windowEnd) {
    return Quarters(windowStart, windowEnd,
                    [](double value) { return FormatFixed(value, kTimePrecision, kTimeDecimals); });
}

AxisTexts PositionPlotAxisTexts(std::int32_t minimum, std::int32_t maximum,
                                const UnitState& units) {
    return Quarters(AxisEnd(minimum, units), AxisEnd(maximum, units), [](double value) {
        return FormatFixed(value, kAxisPositionPrecision, kPositionDecimals);
    });
}

AxisTexts VelocityAxisTexts(float minimum, float maximum, const UnitState& units) {
    // The products are formed before the widening to double, which keeps their single-precision
    // rounding. With countsScale 1 and unitsPerStep 0.5, ends of -10 and 10 become -5 and 5, with
    // -2.5, 0 and 2.5 between.
    const auto inUnits = [&](float end) {
        return static_cast<double>(end * units.countsScale * units.unitsPerStep);
    };
    return Quarters(inUnits(minimum), inUnits(maximum), [](double value) {
        return FormatFixed(value, kVelocityPrecision, kVelocityDecimals);
    });
}

}  // namespace korvalin
