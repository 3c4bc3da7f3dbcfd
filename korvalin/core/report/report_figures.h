#pragma once
// The report's figures as text, the same on the assistant's last page, in the summary table and
// on the report page: how many digits each kind of figure gets, and the four signal quality
// figures with their names.

#include <span>
#include <string>
#include <string_view>

#include "core/assistant/signal_quality_verdicts.h"
#include "core/time/local_date_time.h"
#include "core/views/encoder_signal/signal_quality.h"

namespace korvalin {

// "4.2 %": shares of the travel and signal offsets, one decimal.
std::string PercentText(double percent);
// "1.013": the amplitude ratio, three decimals.
std::string RatioText(double ratio);
// "0.4°": one decimal.
std::string DegreesText(double degrees);
// "60.0 ppm": one decimal.
std::string PpmText(double ppm);
// "312.5": a signal strength in A/D units, one decimal, without the unit.
std::string StrengthText(double adUnits);
// "10 s", "2.5 s": as few digits as the value needs.
std::string SecondsText(double seconds);

// "2024-03-07 14:05:09", the date and the time apart by `separator` ('T' for ISO 8601).
std::string DateTimeText(const LocalDateTime& when, char separator = ' ');

// One of the four signal quality figures.
struct QualityFigure {
    std::string_view check;  // the summary's name, e.g. "X offset"
    std::string_view key;    // the JSON key, e.g. "offset_x_percent"
    double SignalQuality::*value;
    Verdict SignalQualityVerdicts::*verdict;
    std::string (*text)(double);
};

// X offset, Y offset, amplitude ratio Y/X, phase error: the order of the summary.
std::span<const QualityFigure> QualityFigures();

}  // namespace korvalin
