/*
 * Turns what was typed in the plot settings dialog into a checked entry in counts, and later
 * writes that entry to the settings and the acquisition store. CheckPlotSettings takes the allowed
 * range and the limit pairs to test from the view's variant, and one bad value refuses the whole
 * entry. ApplyPlotSettings checks nothing itself, so it must be given an entry that
 * CheckPlotSettings returned. The limit texts go the other way, from counts to display units.
 */
#include "core/plots/plot_settings_entry.h"

#include <cmath>
#include <limits>

#include "core/acquisition/acquisition_store.h"
#include "core/text/number_format.h"
#include "core/text/number_parse.h"
#include "core/views/status/readout_texts.h"

namespace korvalin {
namespace {

constexpr std::string_view kPointsPrompt = "Enter the number of points to display";
constexpr int kLimitPrecision = 10;

// Counts from a limit in display units: the quotient as float32, as the plots keep it.
std::optional<float> RawValue(std::string_view text, float k) {
    const std::optional<double> typed = ParseReal(text);
    if (!typed || k == 0.0f) {
        return std::nullopt;
    }
    // With k = 0.5 a typed 100 becomes 200 counts. The quotient stays a double until its size is
    // tested, because converting a double beyond the float range to float is undefined.
    const double quotient = *typed / static_cast<double>(k);
    if (!std::isfinite(quotient) || std::fabs(quotient) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(quotient);
}

// Truncated toward zero; nothing when the count does not fit 32 bits.
std::optional<std::int32_t> RawCount(std::string_view text, float k) {
    const std::optional<float> raw = RawValue(text, k);
    if (!raw) {
        return std::nullopt;
    }
    // The count has already passed through float32, which holds every whole number only up to
    // 16,777,216.
    const double whole = std::trunc(static_cast<double>(*raw));
    // Both int32 limits are exact as doubles. As a float the upper one would round to
    // 2,147,483,648 and admit a value whose cast is undefined.
    if (whole < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        whole > static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(whole);
}

// The typed minimum is not above the typed maximum, and both convert.
bool Ordered(std::string_view min, std::string_view max) {
    // Compares the numbers as typed, before division and truncation: with k = 1, 1.2 and 1.7 are
    // in order although both become count 1. Equal limits pass.
    const std::optional<double> low = ParseReal(min);
    const std::optional<double> high = ParseReal(max);
    return low && high && *low <= *high;
}

}  // namespace

// CheckPlotSettings enforces the two numeric limits, while the range in the prompt is only text,
// so a change to one needs the same change in the other.
std::optional<PlotSettingsVariant> PlotSettingsVariantOf(MainView view) {
    switch (view) {
        case MainView::EncoderSignal:
            // Neither limit pair is tested for this view, so the limits of its entry stay at zero
            // and ApplyPlotSettings does not use them.
            return PlotSettingsVariant{
                "Encoder Signal Plot Options",
                {kPointsPrompt, "in Encoder Signal Plot", "", "Input range: 5 -1000"},
                5.0f,
                1000.0f,
                false,
                "",
                false,
                false,
                false};
        case MainView::SignalStrength:
            return PlotSettingsVariant{
                "Signal Strength Plot Options",
                {kPointsPrompt, "in Signal Strength Plot", "", "Input range: 1 -1000"},
                1.0f,
                1000.0f,
                true,
                "AutoScale Position",
                false,
                true,
                false};
        case MainView::EncoderPosition:
            return PlotSettingsVariant{
                "Position and Velocity Plot Options",
                {"Enter the Time in seconds to display", "in Position and Velocity Plot", "",
                 "Input range: 1.0 - 70.0"},
                1.0f,
                70.0f,
                true,
                "AutoScale Position and Velocity",
                true,
                true,
                true};
        // Listed by name instead of under a default label, so that a compiler can warn when a new
        // view is added and not handled here.
        case MainView::StatusAndSetup:
        case MainView::Engineering:
            break;
    }
    return std::nullopt;
}

std::string PositionLimitText(std::int32_t counts, const UnitState& units, std::int32_t decimals) {
    return FormatFixed(PositionInUnits(counts, units), kLimitPrecision, decimals);
}

std::string VelocityLimitText(float countsPerSecond, const UnitState& units,
                              std::int32_t decimals) {
    // This is the factor CheckPlotSettings divides by, so a shown limit typed back gives the same
    // rate apart from rounding: 200 counts per second at a factor of 0.5 shows as 100.
    const float perSecond = countsPerSecond * units.countsScale * units.unitsPerStep;
    return FormatFixed(perSecond, kLimitPrecision, decimals);
}

std::optional<PlotSettingsEntry> CheckPlotSettings(const PlotSettingsInput& input,
                                                   const UnitState& units) {
    const std::optional<PlotSettingsVariant> variant = PlotSettingsVariantOf(input.view);
    const std::optional<double> value = ParseReal(input.display);
    // The variant is tested first because the later operands dereference it. Both ends of the
    // range are accepted, and the test uses the untruncated number: 1000 points pass, 1000.5 is
    // refused.
    if (!variant || !value || *value > variant->upperLimit || *value < variant->lowerLimit) {
        return std::nullopt;
    }
    PlotSettingsEntry entry;
    entry.view = input.view;
    // The range test above keeps this cast from overflowing. A typed 12.7 gives 12 here and 12.7
    // in positionSeconds; ApplyPlotSettings takes the one its view needs.
    entry.value = static_cast<std::int32_t>(std::trunc(*value));
    entry.positionSeconds = static_cast<float>(*value);
    entry.autoScale = input.autoScale;
    // With automatic scaling the limit texts are not read at all, so an unusable text left in them
    // cannot refuse the entry.
    if (input.autoScale) {
        return entry;
    }
    const float k = units.unitsPerStep * units.countsScale;
    if (variant->testPositionLimits) {
        const std::optional<std::int32_t> min = RawCount(input.minPosition, k);
        const std::optional<std::int32_t> max = RawCount(input.maxPosition, k);
        // Order and conversion are tested separately, since a correctly ordered pair may still
        // hold a count that does not fit 32 bits.
        if (!Ordered(input.minPosition, input.maxPosition) || !min || !max) {
            return std::nullopt;
        }
        entry.positionMin = *min;
        entry.positionMax = *max;
    }
    if (variant->testVelocityLimits) {
        // Velocity limits keep their fraction, unlike position limits: 1 at k = 0.4 stays 2.5
        // counts per second.
        const std::optional<float> min = RawValue(input.minVelocity, k);
        const std::optional<float> max = RawValue(input.maxVelocity, k);
        if (!Ordered(input.minVelocity, input.maxVelocity) || !min || !max) {
            return std::nullopt;
        }
        entry.velocityMin = *min;
        entry.velocityMax = *max;
    }
    return entry;
}

void ApplyPlotSettings(const PlotSettingsEntry& entry, Settings& settings,
                       AcquisitionStore& store) {
    switch (entry.view) {
        case MainView::EncoderSignal:
            settings.lissplot = entry.value;
            break;
        case MainView::SignalStrength:
            if (entry.autoScale) {
                store.Plot().strength.SetAutomatic();
            } else {
                store.Plot().strength.SetManual({entry.positionMin, entry.positionMax});
            }
            settings.signalplot = entry.value;
            break;
        case MainView::EncoderPosition:
            if (entry.autoScale) {
                store.Plot().position.SetAutomatic();
            } else {
                store.Plot().position.SetManual(
                    {entry.positionMin, entry.positionMax, entry.velocityMin, entry.velocityMax});
            }
            settings.positionplot = entry.positionSeconds;
            break;
        case MainView::StatusAndSetup:
        case MainView::Engineering:
            // Leaves before the lengths are handed over, so an entry for these views changes
            // nothing.
            return;
    }
    // The store takes all three lengths together. The two that this entry did not change are
    // passed again from the settings, which is why the settings must be updated first.
    store.SetPlotLengths(settings.lissplot, settings.signalplot, settings.positionplot);
}

}  // namespace korvalin
