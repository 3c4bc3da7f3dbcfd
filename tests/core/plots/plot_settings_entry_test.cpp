// The plot settings dialog's check of an entry, as a table: what it accepts, what it refuses
// with its one warning, and the counts the limits become.
#include "core/plots/plot_settings_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/acquisition/acquisition_store.h"

namespace korvalin {
namespace {

using V = MainView;

// 1 count = 0.000005 mm * 0.015625: 1.0 mm is 12800000 counts.
const UnitState kMillimetres{0.000005f, 0.015625f, 0, 0};
// Default units, for which a typed limit cannot be turned into counts. The table pairs them with a
// manual entry, which is refused, and an automatic one, which passes because it has no limit to
// convert.
const UnitState kNoUnitsYet{};

// One row of the table: the texts as typed, the units in force and the expected outcome. The name
// becomes part of the test's name, so it must be unique in the table and consist of letters and
// digits.
struct PlotEntryCase {
    const char* name;
    PlotSettingsInput input;
    UnitState units;
    std::optional<PlotSettingsEntry> entry;  // nothing: the warning
};

// Leaves autoScale and the limit texts at their defaults. The rows built this way expect autoScale
// to come back true, so they rely on automatic scaling being the default of PlotSettingsInput.
PlotSettingsInput Main(V view, const char* display) {
    PlotSettingsInput input;
    input.view = view;
    input.display = display;
    return input;
}

// Switches automatic scaling off, which is what makes the limits count. The velocity texts default
// to empty, which is harmless for views whose velocity limits are not read; an encoder position
// row has to give all four.
PlotSettingsInput Manual(V view, const char* display, const char* minPos, const char* maxPos,
                         const char* minVel = "", const char* maxVel = "") {
    PlotSettingsInput input = Main(view, display);
    input.autoScale = false;
    input.minPosition = minPos;
    input.maxPosition = maxPos;
    input.minVelocity = minVel;
    input.maxVelocity = maxVel;
    return input;
}

// The display text yields two results, so both are spelled out: value is the number cut to an
// integer and seconds keeps the fraction, as "2.5" gives 2 and 2.5f. Position limits are expected
// as integer counts and velocity limits as float counts per second, both zero where the view or
// automatic scaling leaves them unused.
PlotSettingsEntry Accepted(V view, std::int32_t value, float seconds, bool autoScale = true,
                           std::int32_t posMin = 0, std::int32_t posMax = 0, float velMin = 0,
                           float velMax = 0) {
    return {view, value, seconds, autoScale, posMin, posMax, velMin, velMax};
}

// Each row runs as a test of its own, so one failing entry does not hide the others. The range is
// checked on the number as typed, before it is cut to an integer: "70.5" is refused for the
// position view although it would be cut to the permitted 70.
class PlotSettingsCheck : public testing::TestWithParam<PlotEntryCase> {};

TEST_P(PlotSettingsCheck, AcceptsOrWarns) {
    const PlotEntryCase& c = GetParam();
    // Compares whole optionals: a refusal matches only an empty entry, and an accepted one must
    // agree in every field that the entry's equality covers. The float fields are matched exactly,
    // so 1 mm/s has to come out as exactly 12800000.0f.
    EXPECT_EQ(CheckPlotSettings(c.input, c.units), c.entry);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Entries, PlotSettingsCheck,
    testing::Values(
        PlotEntryCase{"SignalBelowFive", Main(V::EncoderSignal, "4"), kMillimetres, std::nullopt},
        PlotEntryCase{"SignalAboveThousand", Main(V::EncoderSignal, "1001"), kMillimetres, std::nullopt},
        PlotEntryCase{"SignalFive", Main(V::EncoderSignal, "5"), kMillimetres, Accepted(V::EncoderSignal, 5, 5.0f)},
        PlotEntryCase{"SignalTruncated", Main(V::EncoderSignal, "999.9"), kMillimetres, Accepted(V::EncoderSignal, 999, 999.9f)},
        PlotEntryCase{"StrengthHalf", Main(V::SignalStrength, "0.5"), kMillimetres, std::nullopt},
        PlotEntryCase{"StrengthOne", Main(V::SignalStrength, "1"), kMillimetres, Accepted(V::SignalStrength, 1, 1.0f)},
        PlotEntryCase{"PositionSeventyAndAHalf", Main(V::EncoderPosition, "70.5"), kMillimetres, std::nullopt},
        PlotEntryCase{"PositionBelowOne", Main(V::EncoderPosition, "0.9"), kMillimetres, std::nullopt},
        PlotEntryCase{"PositionSeventy", Main(V::EncoderPosition, "70"), kMillimetres, Accepted(V::EncoderPosition, 70, 70.0f)},
        PlotEntryCase{"PositionSecondsKeepTheirFraction", Main(V::EncoderPosition, "2.5"), kMillimetres, Accepted(V::EncoderPosition, 2, 2.5f)},
        PlotEntryCase{"NotANumber", Main(V::EncoderSignal, "abc"), kMillimetres, std::nullopt},
        PlotEntryCase{"NanIsNoNumber", Main(V::EncoderPosition, "nan"), kMillimetres, std::nullopt},
        PlotEntryCase{"InfIsNoNumber", Main(V::EncoderSignal, "inf"), kMillimetres, std::nullopt},
        PlotEntryCase{"HugeIsNoNumber", Main(V::EncoderSignal, "1e400"), kMillimetres, std::nullopt},
        PlotEntryCase{"NoPlotSettingsInTheStatusView", Main(V::StatusAndSetup, "10"), kMillimetres, std::nullopt},
        // Manual ranges.
        PlotEntryCase{"MillimetreToCounts", Manual(V::SignalStrength, "100", "-1.0", "1.0"), kMillimetres,
                  Accepted(V::SignalStrength, 100, 100.0f, false, -12800000, 12800000)},
        PlotEntryCase{"MinAboveMax", Manual(V::SignalStrength, "100", "2", "1"), kMillimetres, std::nullopt},
        PlotEntryCase{"MinEqualsMax", Manual(V::SignalStrength, "100", "1.0", "1"), kMillimetres,
                  Accepted(V::SignalStrength, 100, 100.0f, false, 12800000, 12800000)},
        PlotEntryCase{"EmptyLimit", Manual(V::SignalStrength, "100", "", "1"), kMillimetres, std::nullopt},
        // Signal strength has no velocity fields: whatever they hold is ignored.
        PlotEntryCase{"StrengthIgnoresVelocity", Manual(V::SignalStrength, "100", "0", "1", "x", "-9"), kMillimetres,
                  Accepted(V::SignalStrength, 100, 100.0f, false, 0, 12800000)},
        PlotEntryCase{"PositionAndVelocity", Manual(V::EncoderPosition, "4", "0", "0.5", "-1", "1"), kMillimetres,
                  Accepted(V::EncoderPosition, 4, 4.0f, false, 0, 6400000, -12800000.0f, 12800000.0f)},
        PlotEntryCase{"VelocityMinAboveMax", Manual(V::EncoderPosition, "4", "0", "1", "1", "-1"), kMillimetres, std::nullopt},
        // Limits the encoder signal plot does not have are not looked at.
        PlotEntryCase{"SignalIgnoresLimits", Manual(V::EncoderSignal, "50", "x", "y"), kMillimetres,
                  Accepted(V::EncoderSignal, 50, 50.0f, false)},
        // No units computed yet: a limit has no count and is refused, not divided by zero.
        PlotEntryCase{"NoUnitsYet", Manual(V::SignalStrength, "100", "0", "1"), kNoUnitsYet, std::nullopt},
        PlotEntryCase{"NoUnitsYetWithAutoScale", Main(V::SignalStrength, "100"), kNoUnitsYet,
                  Accepted(V::SignalStrength, 100, 100.0f)},
        // 1000 mm is 1.28e10 counts: more than 32 bits hold.
        PlotEntryCase{"CountBeyond32Bits", Manual(V::SignalStrength, "100", "0", "1000"), kMillimetres, std::nullopt},
        PlotEntryCase{"NegativeCountBeyond32Bits", Manual(V::EncoderPosition, "4", "-1000", "0", "0", "1"), kMillimetres, std::nullopt},
        PlotEntryCase{"VelocityBeyondFloat", Manual(V::EncoderPosition, "4", "0", "1", "0", "1e35"), kMillimetres, std::nullopt},
        PlotEntryCase{"HugeLimitIsNoNumber", Manual(V::SignalStrength, "100", "0", "1e400"), kMillimetres, std::nullopt}),
    [](const testing::TestParamInfo<PlotEntryCase>& entry) { return std::string(entry.param.name); });
// clang-format on

TEST(PlotSettingsVariants, EachPlotViewHasItsOwnAndTheOthersNone) {
    EXPECT_EQ(PlotSettingsVariantOf(V::EncoderSignal)->caption, "Encoder Signal Plot Options");
    // The encoder signal plot has no limits to switch between, which agrees with the table:
    // SignalIgnoresLimits is accepted although its limits are "x" and "y".
    EXPECT_FALSE(PlotSettingsVariantOf(V::EncoderSignal)->checkBoxEnabled);
    // The text is matched character by character, including the uneven spaces around the dash. Its
    // lower bound is the one the table tests, with "0.5" refused and "1" accepted.
    EXPECT_EQ(PlotSettingsVariantOf(V::SignalStrength)->prompt[3], "Input range: 1 -1000");
    EXPECT_TRUE(PlotSettingsVariantOf(V::EncoderPosition)->velocityLimitsAllowed);
    // Views without a plot give an empty optional, so a caller has to test the result before
    // reading a caption or prompt from it. The check refuses an entry for the status view in the
    // same way.
    EXPECT_FALSE(PlotSettingsVariantOf(V::StatusAndSetup).has_value());
    EXPECT_FALSE(PlotSettingsVariantOf(V::Engineering).has_value());
}

// The four calls share one Settings and one store, and their order matters: later expectations
// rely on the lengths that earlier calls left behind.
TEST(PlotSettingsApply, TheEntrysViewTakesItsLengthAndRangesAndTheStoreGetsAllThreeLengths) {
    AcquisitionStore store;
    Settings settings;
    // For signal strength the two position limits alone form the CountRange; the velocity limits
    // stay at their zero defaults and have no place in it.
    ApplyPlotSettings(Accepted(V::SignalStrength, 300, 300.0f, false, -5, 9), settings, store);
    EXPECT_EQ(settings.signalplot, 300);
    EXPECT_TRUE(store.Plot().strength.IsManual());
    EXPECT_EQ(store.Plot().strength.Current(), (CountRange{-5, 9}));
    ApplyPlotSettings(Accepted(V::EncoderPosition, 2, 2.5f, false, 1, 2, -3.0f, 4.0f), settings,
                      store);
    // The position window is taken from seconds, not from the truncated value, which is 2 here.
    // The other two views store the integer.
    EXPECT_EQ(settings.positionplot, 2.5f);
    EXPECT_TRUE(store.Plot().position.IsManual());
    EXPECT_EQ(store.Plot().position.Current(), (PositionRanges{1, 2, -3.0f, 4.0f}));
    // An entry for the third view must not disturb the lengths of the other two. After it the
    // store holds 640 from this call, together with the 300 and 2.5 set by the first two.
    ApplyPlotSettings(Accepted(V::EncoderSignal, 640, 640.0f), settings, store);
    EXPECT_EQ(settings.lissplot, 640);
    EXPECT_EQ(store.Plot().pointsToDisplay, 640);
    EXPECT_EQ(store.Plot().strengthSweepPoints, 300);
    EXPECT_EQ(store.Plot().positionWindow, 2.5f);
    // The same length again, now with autoScale true: applying it has to end the manual mode that
    // the first call switched on, even though the length is unchanged.
    ApplyPlotSettings(Accepted(V::SignalStrength, 300, 300.0f), settings, store);
    EXPECT_FALSE(store.Plot().strength.IsManual());
}

}  // namespace
}  // namespace korvalin
