#include "core/report/report_figures.h"

#include <array>
#include <cstdio>

#include "core/text/concat.h"
#include "core/text/number_format.h"

namespace korvalin {
namespace {

// More significant digits than any figure here has before its decimals.
constexpr int kFigurePrecision = 15;
constexpr int kSecondsPrecision = 6;

std::string FigureFixed(double value, int decimals) {
    return FormatFixed(value, kFigurePrecision, decimals);
}

const std::array<QualityFigure, 4> kReportQualityFigures{{
    {"X offset", "offset_x_percent", &SignalQuality::offsetXPercent,
     &SignalQualityVerdicts::offsetX, PercentText},
    {"Y offset", "offset_y_percent", &SignalQuality::offsetYPercent,
     &SignalQualityVerdicts::offsetY, PercentText},
    {"Amplitude ratio Y/X", "amplitude_ratio", &SignalQuality::amplitudeRatio,
     &SignalQualityVerdicts::amplitudeRatio, RatioText},
    {"Phase error", "phase_error_degrees", &SignalQuality::phaseErrorDegrees,
     &SignalQualityVerdicts::phaseError, DegreesText},
}};

}  // namespace

std::string PercentText(double percent) {
    return Concat({FigureFixed(percent, 1), " %"});
}

std::string RatioText(double ratio) {
    return FigureFixed(ratio, 3);
}

std::string DegreesText(double degrees) {
    return Concat({FigureFixed(degrees, 1), "\u00B0"});
}

std::string PpmText(double ppm) {
    return Concat({FigureFixed(ppm, 1), " ppm"});
}

std::string StrengthText(double adUnits) {
    return FigureFixed(adUnits, 1);
}

std::string SecondsText(double seconds) {
    return Concat({FormatGeneral(seconds, kSecondsPrecision), " s"});
}

std::string DateTimeText(const LocalDateTime& when, char separator) {
    // Room for the widest values an int32 field can hold, so snprintf never truncates.
    std::array<char, 96> text{};
    std::snprintf(text.data(), text.size(), "%04d-%02d-%02d%c%02d:%02d:%02d", when.year, when.month,
                  when.day, separator, when.hour, when.minute, when.second);
    return text.data();
}

std::span<const QualityFigure> QualityFigures() {
    return kReportQualityFigures;
}

}  // namespace korvalin
