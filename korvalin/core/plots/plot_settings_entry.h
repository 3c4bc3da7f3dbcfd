#pragma once
// The plot settings dialog without widgets: its three variants, the check of what the user
// typed, and what an accepted entry changes. The values are checked and converted to counts
// once, at Apply, and travel with the pending request, so that what the dispatcher applies
// later is exactly what was accepted, for the view it was accepted in.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/settings.h"
#include "core/settings/units.h"
#include "core/views/main_view.h"

namespace korvalin {

class AcquisitionStore;

// The dialog's set-up for one plot view.
struct PlotSettingsVariant {
    std::string_view caption;
    std::array<std::string_view, 4> prompt;
    float lowerLimit;
    float upperLimit;
    bool checkBoxEnabled;
    std::string_view checkBoxCaption;  // empty: the caption stays as it is
    bool velocityLimitsAllowed;
    bool testPositionLimits;
    bool testVelocityLimits;
};

// Nothing for a view without plot settings.
std::optional<PlotSettingsVariant> PlotSettingsVariantOf(MainView view);

// The warning of every refused entry.
inline constexpr std::string_view kPlotSettingsWarning =
    "Invalid number entered.  Please verify all numbers are correct and retry.";

// The dialog's texts at Apply.
struct PlotSettingsInput {
    MainView view = MainView::EncoderSignal;
    std::string display;
    std::string minPosition;
    std::string maxPosition;
    std::string minVelocity;
    std::string maxVelocity;
    bool autoScale = true;
};

// An accepted entry, limits already in counts.
struct PlotSettingsEntry {
    MainView view = MainView::EncoderSignal;
    std::int32_t value = 0;        // the main value truncated toward zero: plotSettingsValue
    float positionSeconds = 0.0f;  // the main value as a number: the position plot's window
    bool autoScale = true;
    std::int32_t positionMin = 0;  // counts
    std::int32_t positionMax = 0;
    float velocityMin = 0.0f;  // counts per second
    float velocityMax = 0.0f;

    bool operator==(const PlotSettingsEntry&) const = default;
};

// The limits as the dialog shows them, with `decimals` decimals: a position limit in whole
// steps, a velocity limit without that rounding.
std::string PositionLimitText(std::int32_t counts, const UnitState& units, std::int32_t decimals);
std::string VelocityLimitText(float countsPerSecond, const UnitState& units, std::int32_t decimals);

// The accepted entry, or nothing when the dialog is to warn. Limits in display units become
// counts through k = unitsPerStep * countsScale; with no units yet (k = 0), or a limit whose
// count does not fit the plot's range type, the entry is refused as any other bad number.
std::optional<PlotSettingsEntry> CheckPlotSettings(const PlotSettingsInput& input,
                                                   const UnitState& units);

// The dispatcher's step: the plot length or time window and the ranges of the entry's view go
// to the settings and the store.
void ApplyPlotSettings(const PlotSettingsEntry& entry, Settings& settings, AcquisitionStore& store);

}  // namespace korvalin
