#include "core/views/status/status_view_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace korvalin {
namespace {

// Status words. Alarm inputs are active low: bits 2 and 3 set means no alarm.
constexpr std::int16_t kNoAlarm = 0x000C;
// Bit 2 clear means red whatever bit 3 says; yellow needs bit 2 set and bit 3 clear.
constexpr std::int16_t kRedAlarm = 0x0000;
constexpr std::int16_t kYellowAlarm = 0x0004;
// Bits 9, 10 and 11. Used without kNoAlarm these words leave the alarm bits clear and so also read
// as a red alarm, which the index tests pass over.
constexpr std::int16_t kAtIndex = 0x0200;
constexpr std::int16_t kPastIndex = 0x0400;
constexpr std::int16_t kCentering = 0x0800;

// Single-digit hour, minute and second bring out the zero padding, 09:05:07.
constexpr LocalDateTime kSampledWhen{2026, 12, 16, 9, 5, 7};

// Applies each step the way the main window does: lamps only ever go on, everything left
// empty stays as it was, entries go to the front of the history.
struct AppliedWindow {
    StatusDisplayState state;
    // Both unit factors are 1, so the position text equals the raw count. The bar is 300 high with
    // its top at 100, so the pointer runs from 400 at no signal up to 100.
    StatusDisplayContext context{
        UnitState{1.0f, 1.0f, 1, 2}, 0, 300, 100, "counts", ",", kSampledWhen};

    std::string positionText;
    std::string timeText = "0:00";
    bool redLamp = false;
    bool yellowLamp = false;
    bool overSignalLamp = false;
    IndexLamp indexLamp = IndexLamp::Grey;
    std::string indexText;
    bool frequencyButtonEnabled = true;
    std::optional<SignalBand> band;
    bool levelShown = false;
    std::int32_t pointerTop = 0;
    std::vector<std::string> alarmHistory;  // newest first
    std::vector<AlarmKind> logged;          // oldest first, one per entry
    StatusView last;

    void Feed(std::int16_t status, float magnitude = 0.0f, bool averageReady = false,
              bool replaying = false, std::int32_t position = 0, float elapsed = 0.0f) {
        StatusStep step = StepStatusDisplay(
            state, {position, magnitude, status, elapsed, replaying, averageReady}, context);
        state = step.state;
        Apply(step.view);
        // Moved only after Apply has read it. It keeps the bare request of this step, where the
        // members above hold what has built up.
        last = std::move(step.view);
    }

    // Four samples of one status word, the last with the averaged magnitude.
    void FeedAveraged(std::int16_t status, float magnitude) {
        for (int i = 0; i < 3; ++i) {
            Feed(status);
        }
        Feed(status, magnitude, true);
    }

    void Apply(const StatusView& view) {
        positionText = view.positionText;
        timeText = view.timeText;
        redLamp = redLamp || view.redLampOn;
        yellowLamp = yellowLamp || view.yellowLampOn;
        overSignalLamp = overSignalLamp || view.overSignalLampOn;
        if (view.indexLamp) {
            indexLamp = *view.indexLamp;
        }
        if (view.indexText) {
            indexText = std::string(*view.indexText);
        }
        if (view.frequencyButton != FrequencyButtonChange::None) {
            frequencyButtonEnabled = view.frequencyButton == FrequencyButtonChange::Enable;
        }
        if (view.signalLevel) {
            levelShown = true;
            band = view.signalLevel->band;
            pointerTop = view.signalLevel->pointerTop;
        }
        if (view.alarm) {
            alarmHistory.insert(alarmHistory.begin(), view.alarmEntry);
            logged.push_back(*view.alarm);
        }
    }
};

struct AlarmCase {
    const char* name;
    std::int16_t status;
    bool redLamp;
    bool yellowLamp;
    AlarmKind logged;
    StatusDisplayState runs;  // only the run counters are compared
};

class AlarmStatusTest : public testing::TestWithParam<AlarmCase> {};

TEST_P(AlarmStatusTest, FirstSampleLightsItsLampAndLogsOnce) {
    const AlarmCase& c = GetParam();
    AppliedWindow w;
    // Runs of the other states are under way; they end.
    w.state.redRun = c.logged == AlarmKind::Red ? 0 : 7;
    // The runs of the other states start at 7 to show that they fall back to 0, while the tested
    // one starts at 0 so that its first sample begins a run. An entry is written when a run
    // reaches 1; the second sample takes it to 2 and adds none.
    w.state.yellowRun = c.logged == AlarmKind::Yellow ? 0 : 7;
    w.state.greenRun = c.logged == AlarmKind::Green ? 0 : 7;
    w.Feed(c.status);
    w.Feed(c.status);
    EXPECT_EQ(w.redLamp, c.redLamp);
    EXPECT_EQ(w.yellowLamp, c.yellowLamp);
    EXPECT_FALSE(w.overSignalLamp);
    EXPECT_EQ(w.logged, std::vector<AlarmKind>{c.logged});
    EXPECT_EQ(w.state.redRun, c.runs.redRun);
    EXPECT_EQ(w.state.yellowRun, c.runs.yellowRun);
    EXPECT_EQ(w.state.greenRun, c.runs.greenRun);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AlarmStatusTest,
    testing::Values(
        AlarmCase{"NoAlarm", kNoAlarm, false, false, AlarmKind::Green, {0, 0, 2}},
        AlarmCase{"BothClearIsRed", kRedAlarm, true, false, AlarmKind::Red, {2, 0, 0}},
        AlarmCase{"Bit2ClearIsRed", 0x0008, true, false, AlarmKind::Red, {2, 0, 0}},
        AlarmCase{"Bit3ClearIsYellow", kYellowAlarm, false, true, AlarmKind::Yellow, {0, 2, 0}},
        // Bits above the alarm bits do not matter, the sign bit included.
        AlarmCase{"HighBitsIgnored",
                  static_cast<std::int16_t>(0x800C),
                  false,
                  false,
                  AlarmKind::Green,
                  {0, 0, 2}}),
    [](const testing::TestParamInfo<AlarmCase>& p) { return std::string(p.param.name); });

TEST(StatusViewModel, SteadyGreenWithGoodSignal) {
    AppliedWindow w;
    w.FeedAveraged(kNoAlarm, 300.0f);
    EXPECT_FALSE(w.redLamp || w.yellowLamp || w.overSignalLamp);
    EXPECT_EQ(w.band, SignalBand::Optimal);
    ASSERT_EQ(w.logged, std::vector<AlarmKind>{AlarmKind::Green});
    EXPECT_EQ(w.state.greenRun, 4);
}

TEST(StatusViewModel, LampsLatchAndEachNewRunIsLogged) {
    AppliedWindow w;
    w.Feed(kRedAlarm);
    w.Feed(kRedAlarm);
    w.Feed(kNoAlarm);
    w.Feed(kYellowAlarm);
    // The first red run ended with the green sample, so this one counts as new and gets its own
    // entry.
    w.Feed(kRedAlarm);
    // Only Reset and Clear History switch lamps off; the step never asks for it.
    EXPECT_TRUE(w.redLamp);
    EXPECT_TRUE(w.yellowLamp);
    // The view tells only what this step lights: the last sample was red, so yellow stays lit just
    // because the window keeps it.
    EXPECT_FALSE(w.last.yellowLampOn);
    EXPECT_EQ(w.logged, (std::vector<AlarmKind>{AlarmKind::Red, AlarmKind::Green, AlarmKind::Yellow,
                                                AlarmKind::Red}));
    ASSERT_EQ(w.alarmHistory.size(), 4u);
    // rfind from position 0 can match only at the start of the entry. The red name is padded to
    // the twelve characters of the yellow one.
    EXPECT_EQ(w.alarmHistory.front().rfind("\tRed Alarm   \t", 0), 0u);
    EXPECT_EQ(w.alarmHistory.back().rfind("\tRed Alarm   \t", 0), 0u);
    EXPECT_EQ(w.alarmHistory[1].rfind("\tYellow Alarm\t", 0), 0u);
}

TEST(StatusViewModel, EntryCarriesThePositionTextUnitsAndTime) {
    AppliedWindow w;
    w.context.units = UnitState{5000.0f, 4.0f / 1024.0f, 2, 9};
    w.context.positionDecimals = 2;
    w.context.unitsText = "nanometers";
    w.Feed(kYellowAlarm, 0.0f, false, false, 1024, 12.34f);
    EXPECT_EQ(w.positionText, "20,000.00");
    EXPECT_EQ(w.timeText, "12.3");
    ASSERT_EQ(w.alarmHistory.size(), 1u);
    EXPECT_EQ(w.alarmHistory[0],
              "\tYellow Alarm\t         20,000.00\tnanometers\t   December 16, 2026  at  09:05:07");
}

TEST(StatusViewModel, ReplayUpdatesEverythingButTheHistory) {
    AppliedWindow w;
    w.Feed(kRedAlarm, 100.0f, true, true, 42, 1.5f);
    EXPECT_TRUE(w.redLamp);
    EXPECT_EQ(w.positionText, "42");
    EXPECT_EQ(w.timeText, "1.5");
    EXPECT_EQ(w.band, SignalBand::Poor);
    EXPECT_EQ(w.indexText, " not at index");
    EXPECT_EQ(w.state.redRun, 1);
    EXPECT_TRUE(w.alarmHistory.empty());
    EXPECT_FALSE(w.last.alarm);
    // The run went on during the replay, so going live in it is no change worth logging.
    w.Feed(kRedAlarm);
    EXPECT_TRUE(w.alarmHistory.empty());
}

struct LevelCase {
    const char* name;
    float magnitude;
    std::optional<SignalBand> band;
    std::int32_t barHeight;
    std::int32_t pointerTop;  // bar top 100
};

class SignalLevelTest : public testing::TestWithParam<LevelCase> {};

TEST_P(SignalLevelTest, BandAndPointer) {
    const LevelCase& c = GetParam();
    AppliedWindow w;
    w.context.barHeight = c.barHeight;
    w.Feed(kNoAlarm, c.magnitude, true);
    EXPECT_EQ(w.band, c.band);
    EXPECT_EQ(w.pointerTop, c.pointerTop);
    // The level alone decides this lamp: it lights just when there is no band, and that average
    // starts the over-signal run at 1.
    EXPECT_EQ(w.overSignalLamp, !c.band.has_value());
    EXPECT_EQ(w.state.overSignalRun, c.band ? 0 : 1);
}

// The pointer stands at bar top + bar height - h, with h = height x magnitude / 512 rounded down
// and held within the bar. For 230, 300 x 230 / 512 = 134.77 gives 134 and a top of 266. Each band
// includes its upper edge: poor up to 123, marginal up to 154, good up to 230, optimal up to 512,
// and anything above is over signal.
INSTANTIATE_TEST_SUITE_P(
    Table, SignalLevelTest,
    testing::Values(
        LevelCase{"ExactlyTopIsOptimal", 512.0f, SignalBand::Optimal, 300, 100},
        LevelCase{"AboveTopIsOverSignal", 512.5f, std::nullopt, 300, 100},
        LevelCase{"FarAboveStopsAtTop", 1000.0f, std::nullopt, 300, 100},
        LevelCase{"JustAboveGood", 230.5f, SignalBand::Optimal, 300, 100 + 300 - 135},
        LevelCase{"ExactlyGoodEdge", 230.0f, SignalBand::Good, 300, 100 + 300 - 134},
        LevelCase{"ExactlyMarginalEdge", 154.0f, SignalBand::Marginal, 300, 100 + 300 - 90},
        LevelCase{"JustAbovePoor", 123.5f, SignalBand::Marginal, 300, 100 + 300 - 72},
        LevelCase{"ExactlyPoorEdge", 123.0f, SignalBand::Poor, 300, 100 + 300 - 72},
        // h = 300 x 511 / 512 = 299.41: the pointer moves by whole pixels, rounded down.
        LevelCase{"PartPixelRoundsDown", 511.0f, SignalBand::Optimal, 300, 101},
        LevelCase{"NoSignalAtBottom", 0.0f, SignalBand::Poor, 300, 400},
        LevelCase{"LargeLayoutTop", 512.0f, SignalBand::Optimal, 450, 100},
        LevelCase{"LargeLayoutMiddle", 100.0f, SignalBand::Poor, 450, 100 + 450 - 87}),
    [](const testing::TestParamInfo<LevelCase>& p) { return std::string(p.param.name); });

TEST(StatusViewModel, BandNamesAsFilesAndReportsWriteThem) {
    EXPECT_EQ(SignalBandName(SignalBand::Optimal), "optimal");
    EXPECT_EQ(SignalBandName(SignalBand::Good), "good");
    EXPECT_EQ(SignalBandName(SignalBand::Marginal), "marginal");
    EXPECT_EQ(SignalBandName(SignalBand::Poor), "poor");
    EXPECT_EQ(SignalBandName(std::nullopt), "over signal");
}

// The floors the report draws and prints are the edges BandFor judges by: just above a floor is
// the band, the floor itself the band below.
TEST(StatusViewModel, BandFloorsAreTheEdgesOfTheBands) {
    const SignalBand bands[] = {SignalBand::Optimal, SignalBand::Good, SignalBand::Marginal,
                                SignalBand::Poor};
    for (const SignalBand band : bands) {
        const float floor = BandFloor(band);
        EXPECT_EQ(BandFor(std::nextafter(floor, kOverSignalLevel)), band) << floor;
        if (band != SignalBand::Poor) {
            EXPECT_EQ(BandFor(floor), static_cast<SignalBand>(static_cast<int>(band) + 1));
        }
    }
    EXPECT_EQ(BandFloor(SignalBand::Poor), 0.0f);
}

TEST(StatusViewModel, MagnitudeIgnoredUntilTheAverageIsReady) {
    AppliedWindow w;
    // As an average, 1000 would be over signal. Before the average is ready the replay passes the
    // running sum of the magnitudes here, which could light the lamp for a good signal: three
    // samples of 200 already make 600.
    w.Feed(kNoAlarm, 1000.0f, false);
    EXPECT_FALSE(w.last.signalLevel);
    EXPECT_FALSE(w.overSignalLamp);
    EXPECT_EQ(w.state.overSignalRun, 0);
}

TEST(StatusViewModel, PointerStaysDefinedForANonNumber) {
    // NaN fails every ordering comparison and has no integer value, so it must be caught before
    // the conversion; it lands at the bottom, like no signal. Infinity stops at the top.
    EXPECT_EQ(PointerTop(std::numeric_limits<float>::quiet_NaN(), 300, 100), 400);
    EXPECT_EQ(PointerTop(std::numeric_limits<float>::infinity(), 300, 100), 100);
}

TEST(StatusViewModel, OverSignalIsLoggedUntilTheNextAverageThenGreenEachAverage) {
    AppliedWindow w;
    w.FeedAveraged(kNoAlarm, 300.0f);  // samples 1-4: green from the first
    w.FeedAveraged(kNoAlarm, 600.0f);  // samples 5-8: over signal on the 8th
    w.Feed(kNoAlarm);                  // 9-11 still see overSignalRun 1
    w.Feed(kNoAlarm);
    w.Feed(kNoAlarm);
    w.Feed(kNoAlarm, 600.0f, true);  // 12: the run goes on, nothing new
    w.Feed(kNoAlarm);                // 13: the green run restarted at 12
    w.Feed(kNoAlarm);
    w.Feed(kNoAlarm);
    w.Feed(kNoAlarm, 300.0f, true);  // 16: back to normal, green run carries on
    w.Feed(kNoAlarm);
    // Samples 8 to 11 give the four over-signal entries, since that run changes only with an
    // average and so reads 1 four times, and it outranks a new green run. At 12 it becomes 2,
    // which lets the green run that begins at 13 write the last entry.
    EXPECT_EQ(w.logged, (std::vector<AlarmKind>{AlarmKind::Green, AlarmKind::OverSignal,
                                                AlarmKind::OverSignal, AlarmKind::OverSignal,
                                                AlarmKind::OverSignal, AlarmKind::Green}));
    EXPECT_TRUE(w.overSignalLamp);
    EXPECT_EQ(w.band, SignalBand::Optimal);
    EXPECT_EQ(w.state.overSignalRun, 0);
}

TEST(StatusViewModel, OverSignalEndsAnAlarmRunSoItIsLoggedAgain) {
    AppliedWindow w;
    w.Feed(kYellowAlarm);
    w.Feed(kYellowAlarm, 600.0f, true);  // ends the yellow run before the entry is chosen
    w.Feed(kYellowAlarm);                // a new yellow run outranks the over-signal run
    // The third sample sees two runs at 1, yellow and over signal, and yellow is written. A new
    // green run in the same place loses, as in the test above.
    EXPECT_EQ(w.logged, (std::vector<AlarmKind>{AlarmKind::Yellow, AlarmKind::OverSignal,
                                                AlarmKind::Yellow}));
}

TEST(StatusViewModel, ClearHistoryStartsEveryRunOver) {
    AppliedWindow w;
    w.FeedAveraged(kNoAlarm, 600.0f);
    ClearAlarmRuns(w.state);
    EXPECT_EQ(w.state, StatusDisplayState{});
    w.Feed(kNoAlarm);
    // Without the clearing the over-signal run would still read 1, and its entry would be written
    // again instead of green.
    EXPECT_EQ(w.logged.back(), AlarmKind::Green);
}

TEST(StatusViewModel, LongRunSaturatesInsteadOfWrappingIntoANewEntry) {
    AppliedWindow w;
    // One below the largest value: the first sample reaches it and the next two must hold it.
    // Overflow of a signed counter is undefined, and a run coming round to 1 would write an entry
    // in the middle of a steady state.
    w.state.greenRun = std::numeric_limits<std::int32_t>::max() - 1;
    for (int i = 0; i < 3; ++i) {
        w.Feed(kNoAlarm);
    }
    EXPECT_EQ(w.state.greenRun, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(w.logged.empty());
}

// --- Index state ---

TEST(IndexState, CenteringBlinksWithAPeriodOfThreeThenEndsOnBothIndexBits) {
    AppliedWindow w;
    std::vector<IndexLamp> lamps;
    for (int i = 0; i < 5; ++i) {
        w.Feed(kNoAlarm | kCentering);
        lamps.push_back(w.indexLamp);
        EXPECT_EQ(w.indexText, " centering index...");
        EXPECT_FALSE(w.frequencyButtonEnabled);
    }
    // indexCounter runs 1, 2, 0: Lime at 1, no change at 2, Grey at 0, so the lamp is lit for two
    // samples out of three.
    EXPECT_EQ(lamps, (std::vector<IndexLamp>{IndexLamp::Lime, IndexLamp::Lime, IndexLamp::Grey,
                                             IndexLamp::Lime, IndexLamp::Lime}));
    // The fifth sample left the lamp Lime already; set back to Grey, it shows that the centered
    // step lights it itself.
    w.indexLamp = IndexLamp::Grey;
    w.Feed(kNoAlarm | kAtIndex | kPastIndex);
    EXPECT_EQ(w.indexText, " index centered");
    EXPECT_EQ(w.indexLamp, IndexLamp::Lime);
    EXPECT_TRUE(w.frequencyButtonEnabled);
    // Bit 10 clears the at-index latch even with bit 9 set in the same word. Neither centering nor
    // settled is the phase in which the centered text is held.
    EXPECT_FALSE(w.state.atIndex);
    EXPECT_FALSE(w.state.centeringIndex);
    EXPECT_FALSE(w.state.indexSettled);
}

TEST(IndexState, CenteredTextStaysSixteenSamplesThenTheNormalDisplayResumes) {
    AppliedWindow w;
    w.Feed(kCentering);
    w.Feed(kPastIndex);
    ASSERT_EQ(w.indexText, " index centered");
    for (int i = 1; i < kIndexSettleSamples; ++i) {
        w.Feed(i % 2 ? kNoAlarm : kPastIndex);  // bit 10 alone counts as quiet here
        EXPECT_EQ(w.last.frequencyButton, FrequencyButtonChange::None) << i;
    }
    EXPECT_FALSE(w.state.indexSettled);
    // The sixteenth sample settles but leaves the text alone; only the next one goes back to the
    // normal display.
    w.Feed(kNoAlarm);
    EXPECT_TRUE(w.state.indexSettled);
    EXPECT_EQ(w.last.frequencyButton, FrequencyButtonChange::Enable);
    EXPECT_EQ(w.indexText, " index centered");
    w.Feed(kNoAlarm);
    EXPECT_EQ(w.indexText, " not at index");
    EXPECT_EQ(w.indexLamp, IndexLamp::Grey);
}

TEST(IndexState, CenterIndexCommandEndsByItselfWithoutIndexBits) {
    AppliedWindow w;
    // A leftover counter would cut the wait short, so beginning must set it back to 0; the latch
    // is kept.
    w.state.indexCounter = 5;
    w.state.atIndex = true;
    EXPECT_EQ(BeginIndexCentering(w.state), FrequencyButtonChange::Disable);
    EXPECT_EQ(w.state, (StatusDisplayState{0, 0, 0, 0, 0, true, false, true}));
    for (int i = 1; i < kIndexSettleSamples; ++i) {
        w.Feed(kNoAlarm);
    }
    EXPECT_TRUE(w.state.centeringIndex);
    w.Feed(kNoAlarm);
    // The sixteenth quiet sample goes from centering straight to settled, with no centered phase
    // between, and enables the button, which would otherwise stay disabled when no index bit
    // comes.
    EXPECT_FALSE(w.state.centeringIndex);
    EXPECT_TRUE(w.state.indexSettled);
    EXPECT_EQ(w.last.frequencyButton, FrequencyButtonChange::Enable);
    w.Feed(kNoAlarm);
    EXPECT_EQ(w.indexText, " at index");  // atIndex was latched before the centering
}

// The index rule alone, word by word, as korvalinctl's check watches a centering: done on the
// word for which the window shows " index centered", and only then.
TEST(IndexState, StepIndexCenteringIsTrueWhereTheWindowShowsTheIndexCentered) {
    struct Case {
        const char* what;
        bool begun;  // BeginIndexCentering first, as the command does
        std::vector<std::int16_t> words;
        int centeredAt;  // index of the word, -1: never
    };
    const std::vector<Case> cases{
        {"reported done", true, {kCentering, kCentering, kAtIndex | kPastIndex, kNoAlarm}, 2},
        {"done on bit 10 alone", true, {kCentering, kAtIndex, kPastIndex}, 2},
        {"passing the mark is no centering",
         false,
         {kAtIndex | kPastIndex, kAtIndex, kPastIndex},
         -1},
        {"never reported done", true, std::vector<std::int16_t>(kIndexSettleSamples + 2, kNoAlarm),
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppliedWindow w;
        StatusDisplayState alone;
        if (c.begun) {
            BeginIndexCentering(w.state);
            BeginIndexCentering(alone);
        }
        for (std::size_t i = 0; i < c.words.size(); ++i) {
            const bool centered = StepIndexCentering(alone, c.words[i]);
            w.Feed(c.words[i]);
            EXPECT_EQ(centered, static_cast<int>(i) == c.centeredAt) << i;
            EXPECT_EQ(centered, w.last.indexText == kIndexCenteredText) << i;
            EXPECT_EQ(alone.centeringIndex, w.state.centeringIndex) << i;
        }
    }
}

// One step of the index machine from a given state.
struct IndexCase {
    const char* name;
    StatusDisplayState before;
    std::int16_t status;
    StatusDisplayState after;
    std::optional<std::string_view> text;
    std::optional<IndexLamp> lamp;
    FrequencyButtonChange button;
};

class IndexStepTest : public testing::TestWithParam<IndexCase> {};

TEST_P(IndexStepTest, Transition) {
    const IndexCase& c = GetParam();
    StatusDisplayContext context;
    // The sample is a replayed one without an average, so the step writes no history and moves no
    // level; the default context has no part in the fields compared.
    const StatusStep step =
        StepStatusDisplay(c.before, {0, 0.0f, c.status, 0.0f, true, false}, context);
    StatusDisplayState after = step.state;
    // Several table words have both alarm bits clear and would count a red run, so the runs are
    // zeroed before the states are compared.
    after.redRun = after.yellowRun = after.greenRun = after.overSignalRun = 0;
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(step.view.indexText, c.text);
    EXPECT_EQ(step.view.indexLamp, c.lamp);
    EXPECT_EQ(step.view.frequencyButton, c.button);
}

// State fields: runs (ignored), indexCounter, centeringIndex, indexSettled, atIndex.
constexpr StatusDisplayState Index(std::int32_t counter, bool centering, bool settled,
                                   bool atIndex) {
    return {0, 0, 0, 0, counter, centering, settled, atIndex};
}

constexpr auto kNone = FrequencyButtonChange::None;
constexpr auto kEnable = FrequencyButtonChange::Enable;
constexpr auto kDisable = FrequencyButtonChange::Disable;

// The rows cover three phases: settled, centering, and neither, which is the wait after centering.
// Bit 11 wins over the index bits in the same word. Bits 9 and 10 together show the index once but
// leave the latch off, so the next quiet sample reads not at index. The blink and the wait share
// one counter, so centering again at 7 goes to 0 and Grey, as a blink does after 2.
INSTANTIATE_TEST_SUITE_P(
    Table, IndexStepTest,
    testing::Values(
        IndexCase{"SettledAtIndex", Index(0, false, true, false), kAtIndex,
                  Index(0, false, true, true), " at index", IndexLamp::Lime, kNone},
        IndexCase{"SettledPassingIndexShowsItOnce", Index(0, false, true, false),
                  kAtIndex | kPastIndex, Index(0, false, true, false), " at index", IndexLamp::Lime,
                  kNone},
        IndexCase{"SettledPastIndexClearsLatchQuietly", Index(0, false, true, true), kPastIndex,
                  Index(0, false, true, false), std::nullopt, std::nullopt, kNone},
        IndexCase{"SettledQuietFollowsLatchOn", Index(0, false, true, true), kNoAlarm,
                  Index(0, false, true, true), " at index", IndexLamp::Lime, kNone},
        IndexCase{"SettledQuietFollowsLatchOff", Index(0, false, true, false), kNoAlarm,
                  Index(0, false, true, false), " not at index", IndexLamp::Grey, kNone},
        IndexCase{"CenteringBit9AloneOnlyLatches", Index(1, true, false, false), kAtIndex,
                  Index(1, true, false, true), std::nullopt, std::nullopt, kNone},
        IndexCase{"CenteringEndsOnBit10Alone", Index(1, true, false, true), kPastIndex,
                  Index(0, false, false, false), " index centered", IndexLamp::Lime, kEnable},
        IndexCase{"CenteringBit11OutranksIndexBits", Index(0, false, true, false),
                  kCentering | kAtIndex | kPastIndex, Index(1, true, false, false),
                  " centering index...", IndexLamp::Lime, kDisable},
        IndexCase{"SecondBlinkSampleLeavesLamp", Index(1, true, false, false), kCentering,
                  Index(2, true, false, false), " centering index...", std::nullopt, kDisable},
        IndexCase{"CenteredAtIndexShowsItWithoutCounting", Index(4, false, false, false), kAtIndex,
                  Index(4, false, false, true), " at index", IndexLamp::Lime, kNone},
        IndexCase{"CenteredCountsOnBit10", Index(4, false, false, true), kPastIndex,
                  Index(5, false, false, false), std::nullopt, std::nullopt, kNone},
        IndexCase{"CenteredSettlesOnSixteenth", Index(15, false, false, true), kNoAlarm,
                  Index(0, false, true, true), std::nullopt, std::nullopt, kEnable},
        IndexCase{"CenteringAgainFromCentered", Index(7, false, false, false), kCentering,
                  Index(0, true, false, false), " centering index...", IndexLamp::Grey, kDisable}),
    [](const testing::TestParamInfo<IndexCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace korvalin
