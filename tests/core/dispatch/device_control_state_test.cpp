// The device controls' states as a table: from the model, the frequency/state register, the view
// on screen, demonstration mode, the exit and a view switch, which commands are off, which keep
// their state, and the captions of the left column and of the frequency command.
#include "core/dispatch/device_control_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace korvalin::device_control_state_test {
namespace {

using Controls = std::vector<DeviceControl>;

// Models 0 and 2 stand for those whose register holds a frequency code, 3 and 6 for those whose
// register holds an index mode. The same register value must therefore lead to different results
// between the two pairs.
constexpr std::uint8_t kFirstModel = 0;  // six-step
constexpr std::uint8_t kSixStep = 2;
constexpr std::uint8_t kIndexModel = 3;
constexpr std::uint8_t kIndexModelX = 6;

constexpr MainView kStatus = MainView::StatusAndSetup;

// The commands that go off while a view switch waits. ResetPositionButton is not among them: the
// cases below expect it to stay on during a switch. While a plot view settles,
// SetInterpolationButton is taken out of this list again.
const Controls kViewCommands = {
    DeviceControl::SetFrequencyButton,   DeviceControl::EncoderSignalButton,
    DeviceControl::SignalStrengthButton, DeviceControl::PositionButton,
    DeviceControl::AcquireButton,        DeviceControl::StopButton,
    DeviceControl::ReviewButton,         DeviceControl::FastButton,
    DeviceControl::CenterIndexButton,    DeviceControl::SetInterpolationButton,
    DeviceControl::ResetAlarmsButton,    DeviceControl::AlarmHistoryButton,
    DeviceControl::Mainwindow1,          DeviceControl::Lissajous1,
    DeviceControl::SignalMonitor1,       DeviceControl::EncoderPositionPlot1,
    DeviceControl::Engineering1,
};

// Menu commands that need the status view, an open port and a program that is not closing. If one
// of these is missing, the cases below expect the whole list off, so a new item belongs here only
// if it follows all three conditions.
const Controls kStatusViewItems = {
    DeviceControl::Resetalarms1,   DeviceControl::Korvalinversion1,
    DeviceControl::Interpolation1, DeviceControl::Bandwidth1,
    DeviceControl::Encoder1,       DeviceControl::AdaptiveGainandOffset1,
    DeviceControl::LocateIndex1,   DeviceControl::ResetPosition1,
    DeviceControl::Zeroposition1,
};

// Builds the list from the enumeration, so a new control is expected off in demonstration mode
// without an edit here. The casts need the enumerators to run from 0 without gaps.
Controls EveryCommand() {
    Controls all;
    for (std::size_t i = 0; i < kDeviceControlCount; ++i) {
        // FrequencyText is a label whose enabled state no rule sets, so it can't be listed as a
        // command that is off.
        if (static_cast<DeviceControl>(i) != DeviceControl::FrequencyText) {
            all.push_back(static_cast<DeviceControl>(i));
        }
    }
    return all;
}

// The first list is taken by value, so the shared constant lists stay as they are. A control
// present in both lists would appear twice, which does no harm because the lists are only searched
// for membership.
Controls Joined(Controls first, const Controls& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Controls Without(Controls controls, DeviceControl gone) {
    // std::remove only moves the remaining elements forward and returns the new end; erase then
    // cuts off the tail. A control that isn't in the list leaves it unchanged.
    controls.erase(std::remove(controls.begin(), controls.end(), gone), controls.end());
    return controls;
}

// Live, with the port open and the register read.
DeviceControlInputs Live(std::uint8_t model, std::int32_t stateFreq, MainView view) {
    // Fields not set here keep their defaults, so a case built on this has no exit and no view
    // switch unless Changed adds one.
    DeviceControlInputs in;
    in.model = model;
    in.stateFreq = stateFreq;
    in.view = view;
    in.portOpen = true;
    return in;
}

// Demonstration mode keeps the last link, its port closed.
DeviceControlInputs Demo(MainView view, std::uint8_t model = kSixStep) {
    // The register stays set to 0 rather than empty, as after a link that was once live. The case
    // without a link resets it explicitly.
    DeviceControlInputs in = Live(model, 0, view);
    in.demoMode = true;
    in.portOpen = false;
    return in;
}

DeviceControlInputs BeforeTheFirstSearch() {
    return {};
}

// Works on a copy and returns it, so a case can alter one field inside the table's initializer.
// The parameter is a plain function pointer, which accepts only lambdas without captures.
DeviceControlInputs Changed(DeviceControlInputs in, void (*change)(DeviceControlInputs&)) {
    change(in);
    return in;
}

// One row of the enabled table. A control in neither list must be decided on, so a rule that turns
// off too much fails just as one that turns off too little. If a control were in both lists,
// `kept` would win.
struct EnabledCase {
    const char* what;
    DeviceControlInputs inputs;
    Controls off;   // the commands decided off; every other one on
    Controls kept;  // the commands no rule sets
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description instead of
// the raw bytes of the struct.
void PrintTo(const EnabledCase& c, std::ostream* out) {
    *out << c.what;
}

bool Contains(const Controls& controls, DeviceControl control) {
    return std::find(controls.begin(), controls.end(), control) != controls.end();
}

// Readable failures: the form's names, in the order of DeviceControl.
constexpr const char* kControlNames[] = {
    "CenterIndexButton",    "SetInterpolationButton",
    "SetFrequencyButton",   "EncoderSignalButton",
    "SignalStrengthButton", "PositionButton",
    "AcquireButton",        "StopButton",
    "ReviewButton",         "FastButton",
    "ResetAlarmsButton",    "AlarmHistoryButton",
    "ResetPositionButton",  "FrequencyText",
    "PlotTypeGroup",        "Savedata1",
    "Mainwindow1",          "Lissajous1",
    "SignalMonitor1",       "EncoderPositionPlot1",
    "Engineering1",         "Resetalarms1",
    "Korvalinversion1",     "Interpolation1",
    "Bandwidth1",           "Encoder1",
    "EngineeringDisplay1",  "AdaptiveGainandOffset1",
    "ResetDataBuffers1",    "LocateIndex1",
    "ResetPosition1",       "Zeroposition1",
    "SoftwareSystemReset1",
};
// Catches a control added without a name. It can't catch two names in the wrong order, which would
// make failure messages point at the wrong control.
static_assert(std::size(kControlNames) == kDeviceControlCount);

std::string Named(DeviceControl control) {
    return kControlNames[static_cast<std::size_t>(control)];
}

class DeviceControlsEnabledTest : public testing::TestWithParam<EnabledCase> {};

TEST_P(DeviceControlsEnabledTest, OffExactlyWhereARuleSays) {
    const EnabledCase& c = GetParam();
    const DeviceControlStates states = DecideDeviceControls(c.inputs);
    // Wrong controls are collected first, so one failure lists them all by name instead of
    // stopping at the first.
    std::vector<std::string> wrong;
    for (std::size_t i = 0; i < kDeviceControlCount; ++i) {
        const auto control = static_cast<DeviceControl>(i);
        // Three outcomes are told apart: true for on, false for off, and empty for a control that
        // no rule sets.
        std::optional<bool> expected = true;
        if (control == DeviceControl::FrequencyText || Contains(c.kept, control)) {
            expected.reset();
        } else if (Contains(c.off, control)) {
            expected = false;
        }
        // An empty optional equals only another empty one. A control that should be left alone
        // therefore fails here even if it was decided on.
        if (states[control].enabled != expected) {
            wrong.push_back(Named(control));
        }
    }
    EXPECT_TRUE(wrong.empty()) << testing::PrintToString(wrong);
}

// The button and the menu item of one command go off together, so each pair is kept as one list.
const Controls kInterpolationOff = {DeviceControl::SetInterpolationButton,
                                    DeviceControl::Interpolation1};
// In a plot view only the button has to be added to the expected list, because kStatusViewItems
// already holds the menu item.
const Controls kResetPositionOff = {DeviceControl::ResetPositionButton,
                                    DeviceControl::ResetPosition1};

// The rows pair inputs that differ in one respect. Register 0x05 turns nothing off on model 0,
// while 0x00 on model 3 turns off the interpolation pair. On model 6, 0x12 is mode 2 plus the
// adaptive correction bit 0x10, so the Reset Position pair goes off too, four controls in all.
// Demonstration mode outranks the other rules: everything stays off even while a switch settles,
// when Plot Settings would otherwise be back on.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceControlsEnabledTest,
    testing::Values(
        EnabledCase{"live in the status view", Live(kSixStep, 0x02, kStatus), {}, {}},
        EnabledCase{"a plot view offers none of the status view's menu commands",
                    Live(kSixStep, 0x02, MainView::EncoderSignal),
                    kStatusViewItems,
                    {}},
        EnabledCase{"a six-step model's frequency code is no index mode",
                    Live(kFirstModel, 0x05, kStatus),
                    {},
                    {}},
        EnabledCase{"index-mode model in mode 0: no interpolation, Reset Position stays",
                    Live(kIndexModel, 0x00, kStatus),
                    kInterpolationOff,
                    {}},
        EnabledCase{"index-mode model in mode 2 with adaptive correction: no Reset Position",
                    Live(kIndexModelX, 0x12, kStatus),
                    Joined(kInterpolationOff, kResetPositionOff),
                    {}},
        EnabledCase{"index mode in a plot view: Plot Settings on, Reset Position off",
                    Live(kIndexModel, 0x01, MainView::EncoderPosition),
                    Joined(kStatusViewItems, {DeviceControl::ResetPositionButton}),
                    {}},
        EnabledCase{"demonstration mode", Demo(kStatus), EveryCommand(), {}},
        EnabledCase{"demonstration mode in a plot view",
                    Demo(MainView::SignalStrength),
                    EveryCommand(),
                    {}},
        EnabledCase{"demonstration mode without a link",
                    Changed(Demo(kStatus), [](DeviceControlInputs& in) { in.stateFreq.reset(); }),
                    EveryCommand(),
                    {}},
        EnabledCase{"before the first search: no port, no register",
                    BeforeTheFirstSearch(),
                    kStatusViewItems,
                    {DeviceControl::ResetPositionButton}},
        EnabledCase{
            "the exit confirmed",
            Changed(Live(kSixStep, 0, kStatus), [](DeviceControlInputs& in) { in.closing = true; }),
            kStatusViewItems,
            {}},
        EnabledCase{"the port closed under a live link",
                    Changed(Live(kSixStep, 0, kStatus),
                            [](DeviceControlInputs& in) { in.portOpen = false; }),
                    kStatusViewItems,
                    {}},
        EnabledCase{"a switch waits, from the status view",
                    Changed(Live(kSixStep, 0, kStatus),
                            [](DeviceControlInputs& in) { in.viewSwitch = ViewSwitch::Waiting; }),
                    kViewCommands,
                    {}},
        EnabledCase{"a switch waits, from a plot view",
                    Changed(Live(kSixStep, 0, MainView::EncoderSignal),
                            [](DeviceControlInputs& in) { in.viewSwitch = ViewSwitch::Waiting; }),
                    Joined(kViewCommands, kStatusViewItems),
                    {}},
        EnabledCase{
            "a plot view laid out and settling: Plot Settings is back first",
            Changed(Live(kSixStep, 0, MainView::EncoderPosition),
                    [](DeviceControlInputs& in) { in.viewSwitch = ViewSwitch::Settling; }),
            Joined(Without(kViewCommands, DeviceControl::SetInterpolationButton), kStatusViewItems),
            {}},
        EnabledCase{"the status view laid out and settling",
                    Changed(Live(kSixStep, 0, kStatus),
                            [](DeviceControlInputs& in) { in.viewSwitch = ViewSwitch::Settling; }),
                    kViewCommands,
                    {}},
        EnabledCase{"demonstration mode began while a switch settles",
                    Changed(Demo(MainView::EncoderSignal),
                            [](DeviceControlInputs& in) { in.viewSwitch = ViewSwitch::Settling; }),
                    EveryCommand(),
                    {}}));

// One row of the captions table. The first three captions are set in every case, because these
// buttons change their meaning with the view; the last two may be left alone.
struct TextsCase {
    const char* what;
    DeviceControlInputs inputs;
    const char* centerIndex;
    const char* setInterpolation;
    const char* setFrequency;
    const char* bandwidth;      // null: left as it is
    const char* frequencyText;  // null: left as it is
    // Empty means the decision neither shows nor hides the button, which differs from false, where
    // it is hidden.
    std::optional<bool> setInterpolationShown;
};

void PrintTo(const TextsCase& c, std::ostream* out) {
    *out << c.what;
}

std::optional<std::string_view> Caption(const char* text) {
    // Building a string_view from a null pointer is undefined, so null has to become an empty
    // optional first. The view returned points into the table's string literals, which live as
    // long as the program.
    if (text == nullptr) {
        return std::nullopt;
    }
    return text;
}

class DeviceControlTextsTest : public testing::TestWithParam<TextsCase> {};

// Checks the five controls that can get a caption and the one that can be shown or hidden, then
// makes sure no other control was touched.
TEST_P(DeviceControlTextsTest, CaptionsAndVisibilityFollowViewAndModel) {
    const TextsCase& c = GetParam();
    const DeviceControlStates states = DecideDeviceControls(c.inputs);
    EXPECT_EQ(states[DeviceControl::CenterIndexButton].caption, Caption(c.centerIndex));
    EXPECT_EQ(states[DeviceControl::SetInterpolationButton].caption, Caption(c.setInterpolation));
    EXPECT_EQ(states[DeviceControl::SetFrequencyButton].caption, Caption(c.setFrequency));
    EXPECT_EQ(states[DeviceControl::Bandwidth1].caption, Caption(c.bandwidth));
    EXPECT_EQ(states[DeviceControl::FrequencyText].caption, Caption(c.frequencyText));
    EXPECT_EQ(states[DeviceControl::SetInterpolationButton].visible, c.setInterpolationShown);
    // No other control gets a caption or is shown or hidden here.
    for (std::size_t i = 0; i < kDeviceControlCount; ++i) {
        const auto control = static_cast<DeviceControl>(i);
        // These are the five controls compared above. A control that gains a caption must be added
        // both there and here, or the loop reports it.
        const bool texts = control == DeviceControl::CenterIndexButton ||
                           control == DeviceControl::SetInterpolationButton ||
                           control == DeviceControl::SetFrequencyButton ||
                           control == DeviceControl::Bandwidth1 ||
                           control == DeviceControl::FrequencyText;
        if (!texts) {
            EXPECT_FALSE(states[control].caption.has_value()) << Named(control);
        }
        // Visibility has a narrower exception than captions: only SetInterpolationButton may be
        // shown or hidden, so the other four captioned controls are checked here too.
        if (control != DeviceControl::SetInterpolationButton) {
            EXPECT_FALSE(states[control].visible.has_value()) << Named(control);
        }
    }
}

// An index-mode model hides the interpolation button in the status view, but in a plot view the
// same button must be shown, as it then reads "Plot Settings". The menu and label captions are
// null there, so they keep the text of the last status view.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceControlTextsTest,
    testing::Values(
        TextsCase{"status view, output frequency", Live(kSixStep, 0, kStatus), "Center Index",
                  "Set Interpolation", "Set Frequency", "Output &Frequency...", "Frequency", true},
        TextsCase{"status view, index-mode model", Live(kIndexModelX, 0, kStatus), "Center Index",
                  "Set Interpolation", "Set Index Mode", "Set Index Mode...", "Index Mode", false},
        TextsCase{"status view, index-mode model in demonstration mode", Demo(kStatus, kIndexModel),
                  "Center Index", "Set Interpolation", "Set Index Mode", "Set Index Mode...",
                  "Index Mode", false},
        TextsCase{"before the first search", BeforeTheFirstSearch(), "Center Index",
                  "Set Interpolation", "Set Frequency", "Output &Frequency...", "Frequency", true},
        TextsCase{"plot view, index-mode model: the menu keeps its text",
                  Live(kIndexModel, 2, MainView::EncoderSignal), "Save Data", "Plot Settings",
                  "Back To Main", nullptr, nullptr, true},
        TextsCase{"plot view in demonstration mode: Plot Settings neither shown nor hidden",
                  Demo(MainView::EncoderPosition), "Save Data", "Plot Settings", "Back To Main",
                  nullptr, nullptr, std::nullopt}));

// The answer depends on both the model and the register. Value 0x02 is true for model 3 but false
// for model 2, where it is a frequency code.
TEST(IndexModeDropsSoftwareZeroTest, OnlyIndexModeModelsInAnIndexMode) {
    EXPECT_FALSE(IndexModeDropsSoftwareZero(kIndexModel, 0x00));
    EXPECT_TRUE(IndexModeDropsSoftwareZero(kIndexModel, 0x02));
    // 0x16 is the correction bit 0x10 plus mode 6. The mode alone decides, so the extra bit must
    // not hide it.
    EXPECT_TRUE(IndexModeDropsSoftwareZero(kIndexModelX, 0x16));
    // The adaptive correction bit is no index mode.
    EXPECT_FALSE(IndexModeDropsSoftwareZero(kIndexModelX, 0x10));
    EXPECT_FALSE(IndexModeDropsSoftwareZero(kSixStep, 0x02));
    // Model 5 lies between the two index-mode models, so a test for a range from 3 to 6 would fail
    // here.
    EXPECT_FALSE(IndexModeDropsSoftwareZero(5, 0x07));
}

// The steps build on one state object and walk it through a switch: request waiting, start
// awaited, view laid out. Their order matters, since each step relies on what the one before left
// set or cleared.
TEST(ViewSwitchOfTest, WaitingUntilTheSwitchHasLaidOutItsView) {
    DispatcherState state;
    state.pending = PendingRequest{PendingAction::ShowEncoderSignal, 0, 800};
    // With false as the first argument the result is None, even though a switch is pending in the
    // state.
    EXPECT_EQ(ViewSwitchOf(false, state), ViewSwitch::None);
    EXPECT_EQ(ViewSwitchOf(true, state), ViewSwitch::Waiting);
    // Going back to the status view counts as a switch just like going to a plot view. The request
    // is changed in place, so this must come before the reset below.
    state.pending->action = PendingAction::ShowStatusAndSetup;
    EXPECT_EQ(ViewSwitchOf(true, state), ViewSwitch::Waiting);
    state.pending.reset();
    // The pending slot is now empty, so this field alone must keep the result at Waiting.
    state.awaitingStart = PendingAction::ShowSignalStrength;
    EXPECT_EQ(ViewSwitchOf(true, state), ViewSwitch::Waiting);
    state.awaitingStart.reset();
    EXPECT_EQ(ViewSwitchOf(true, state), ViewSwitch::Settling);
    // Another request in the slot is no switch on its way.
    state.pending = PendingRequest{PendingAction::StopDisplay, 0, 200};
    // awaitingStart is still empty, so only the pending request could change the result. Testing
    // merely whether the slot is filled would give Waiting here; the action has to be looked at.
    EXPECT_EQ(ViewSwitchOf(true, state), ViewSwitch::Settling);
}

}  // namespace
}  // namespace korvalin::device_control_state_test
