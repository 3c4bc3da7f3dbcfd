#include "commands/device_setting_commands.h"

#include <QAction>
#include <QToolButton>

#include "core/commands/device_command_texts.h"
#include "core/commands/electronics_info.h"
#include "core/commands/interpolation_entry.h"
#include "core/commands/setting_choices.h"
#include "core/electronics/electronics_type.h"
#include "main_window/status_panel.h"
#include "platform/qt_text.h"
#include "ui_TMainForm.h"

namespace korvalin {

DeviceSettingCommands::DeviceSettingCommands(QObject& parent, const Ui::TMainForm& ui,
                                             Instrument& instrument, UserPrompts& prompts,
                                             WindowRequests& window, StatusPanel& status)
    : QObject(&parent),
      instrument_(instrument),
      prompts_(prompts),
      window_(window),
      status_(status) {
    using Self = DeviceSettingCommands;
    connect(ui.Interpolation1, &QAction::triggered, this, &Self::SetInterpolation);
    connect(ui.Bandwidth1, &QAction::triggered, this, &Self::SetStateFreq);
    connect(ui.LocateIndex1, &QAction::triggered, this, &Self::CenterIndex);
    connect(ui.Zeroposition1, &QAction::triggered, this, &Self::ZeroHardwareCounter);
    // The button and the menu item share one slot, so both obey the same conditions.
    connect(ui.ResetPositionButton, &QToolButton::clicked, this, &Self::ResetPosition);
    connect(ui.ResetPosition1, &QAction::triggered, this, &Self::ResetPosition);
    connect(ui.SoftwareSystemReset1, &QAction::triggered, this, &Self::SoftwareReset);
    connect(ui.AdaptiveGainandOffset1, &QAction::triggered, this, &Self::AdaptiveCorrection);
    // There is nothing to ask, so this goes directly to Request, which makes the Available check
    // itself.
    connect(ui.Korvalinversion1, &QAction::triggered, this,
            [this] { Request(PendingAction::ShowElectronicsInfo); });
}

// Stricter than DeviceReachable alone: these commands also need the Status and Setup view on
// screen, not merely chosen.
bool DeviceSettingCommands::Available() const {
    return window_.DeviceReachable() &&
           instrument_.Dispatch().ViewOnScreen() == MainView::StatusAndSetup;
}

void DeviceSettingCommands::Request(PendingAction action, std::int32_t argument) {
    // Checked again here because callers may have had a prompt open since their own check. A
    // command that is no longer possible is dropped without a message.
    if (Available()) {
        window_.Request(action, request_interval::kDeviceCommand, argument);
    }
}

void DeviceSettingCommands::SetInterpolation() {
    const std::uint8_t type = instrument_.ElectronicsType();
    // The index-mode models offer no interpolation setting.
    if (!Available() || IsIndexModeModel(type)) {
        return;
    }
    // Asks until the entry is accepted or cancelled, or the program is closing.
    for (;;) {
        const std::optional<QString> text = prompts_.Input(
            InterpolationPrompt(instrument_.Link()->InterpDepth(), MaxInterpolation(type)));
        // Keeps a cancelled dialog (no value) distinct from an empty entry, which reaches the
        // check as an empty string.
        const std::optional<std::string> typed =
            text ? std::optional<std::string>(text->toStdString()) : std::nullopt;
        const InterpolationEntry entry = CheckInterpolationEntry(typed, type);
        switch (entry.outcome) {
            case InterpolationEntry::Outcome::Cancelled:
                return;
            // Asks again without a message; only an out-of-range number is explained.
            case InterpolationEntry::Outcome::NotInteger:
                break;
            case InterpolationEntry::Outcome::OutOfRange:
                prompts_.Information(ToQString(entry.message));
                break;
            case InterpolationEntry::Outcome::Accepted:
                Request(PendingAction::SetInterpolation, entry.depth);
                return;
        }
        // The exit may have been confirmed while a prompt was open, and asking again would hold it
        // up.
        if (instrument_.Dispatch().Closing()) {
            return;
        }
    }
}

void DeviceSettingCommands::SetStateFreq() {
    if (!Available()) {
        return;
    }
    const std::uint8_t type = instrument_.ElectronicsType();
    const std::optional<int> item =
        prompts_.Choose(StateFreqPrompt(type, instrument_.Link()->StateFreq()));
    if (!item) {
        return;
    }
    // The prompt returns a list position, whose meaning depends on the electronics type, so it is
    // translated before it is queued. A position without a code sends nothing.
    if (const std::optional<std::int32_t> code = StateFreqCodeOf(type, *item)) {
        Request(PendingAction::SetStateFreq, *code);
    }
}

void DeviceSettingCommands::CenterIndex() {
    // Available comes first so that no warning appears for a command that cannot run; Request
    // repeats the test after the answer.
    if (Available() && prompts_.ConfirmWarning(ToQString(kCenterIndexWarning))) {
        Request(PendingAction::CenterIndex);
    }
}

void DeviceSettingCommands::ZeroHardwareCounter() {
    if (Available() && prompts_.ConfirmWarning(ToQString(kZeroCounterWarning))) {
        Request(PendingAction::ZeroHardwareCounter);
    }
}

// The software zero: the next position read becomes zero. Only flags change; the line is not
// touched.
void DeviceSettingCommands::ResetPosition() {
    const Dispatcher& dispatcher = instrument_.Dispatch();
    // Tested directly instead of through Available, since nothing is queued or sent and the flags
    // are set at once.
    if (dispatcher.Closing() || dispatcher.DemoMode() || !instrument_.Link() ||
        dispatcher.ViewOnScreen() != MainView::StatusAndSetup) {
        return;
    }
    instrument_.Store().RequestZero();
    instrument_.Store().RestartPlots();
}

// Offered in every live view: the reset only restarts the view on screen.
void DeviceSettingCommands::SoftwareReset() {
    // Reachability is tested on both sides of the prompt, as the electronics may go while it is
    // open. The private Request is bypassed because it would refuse every view but Status and
    // Setup.
    if (!window_.DeviceReachable() || !prompts_.ConfirmWarning(ToQString(kSoftwareResetWarning)) ||
        !window_.DeviceReachable()) {
        return;
    }
    window_.Request(PendingAction::SoftwareReset, request_interval::kDeviceCommand);
}

void DeviceSettingCommands::AdaptiveCorrection() {
    if (Available()) {
        AskAdaptiveCorrection(instrument_.Link()->AdaptiveEnabled());
    }
}

void DeviceSettingCommands::OfferAdaptiveCorrection() {
    if (Available()) {
        AskAdaptiveCorrection(true);
    }
}

void DeviceSettingCommands::AskAdaptiveCorrection(bool enableSelected) {
    const std::optional<int> item = prompts_.Choose(AdaptiveCorrectionPrompt(enableSelected));
    if (!item) {
        return;
    }
    if (const std::optional<bool> on = AdaptiveCorrectionOf(*item)) {
        Request(PendingAction::SetAdaptiveCorrection, *on ? 1 : 0);
    }
}

// --- Performed by the dispatcher ----------------------------------------------------------

void DeviceSettingCommands::Perform(PendingAction action, std::int32_t argument) {
    if (!window_.DeviceReachable()) {
        // The electronics went while the command waited (a failed search after the recovery
        // prompt): nothing is sent to a closed port.
        window_.RunCurrentView();
        return;
    }
    // False means the exchange failed. The view is not restarted here then; what follows depends
    // on the recovery.
    if (!Send(action, argument)) {
        window_.RecoverCommunication();
        return;
    }
    window_.RunCurrentView();
    if (action == PendingAction::CenterIndex) {
        // After the restart, which gives Set Frequency back: it stays off while the index
        // centres.
        status_.BeginIndexCentering();
    }
}

bool DeviceSettingCommands::Send(PendingAction action, std::int32_t argument) {
    // Relies on Perform having just checked that the device is reachable; do not call Send from
    // elsewhere without that check.
    ElectronicsLink& link = *instrument_.Link();
    switch (action) {
        case PendingAction::SetAdaptiveCorrection:
            // The settings are read back only if the write succeeded, and a failure of either
            // counts as a failed command.
            return link.WriteAdaptiveCorrection(argument != 0) && link.ReadSettings();
        case PendingAction::SetStateFreq:
            return SendStateFreq(argument);
        case PendingAction::SetInterpolation:
            return SendInterpolation(argument);
        case PendingAction::CenterIndex:
            return link.SendCenterIndex();
        case PendingAction::ShowElectronicsInfo:
            return ShowElectronicsInfo();
        case PendingAction::SoftwareReset:
            // Reports nothing: the view simply runs again. The electronics take 800 ms.
            window_.SetWaitCursor(true);
            link.SendSoftwareReset();
            window_.SetWaitCursor(false);
            return true;
        case PendingAction::ZeroHardwareCounter:
            // A failed send leaves the plots and the zero request untouched.
            if (!link.SendZeroCounter()) {
                return false;
            }
            // Before the view runs again, so that its first position is taken as the zero.
            instrument_.Store().RestartPlots();
            instrument_.Store().RequestZero();
            return true;
        // An action not handled here sends nothing and counts as success, so Perform simply runs
        // the view again.
        default:
            return true;
    }
}

bool DeviceSettingCommands::SendStateFreq(std::int32_t code) {
    // Applied with the requested code, before the write, and so even if the write then fails.
    instrument_.ApplyIndexModeZeroRule(code);
    ElectronicsLink& link = *instrument_.Link();
    // The result is held back so that the control states are refreshed after a failure too.
    const bool written = link.WriteStateFreq(code) && link.ReadSettings();
    // Reset Position follows the mode the electronics now report.
    window_.RefreshControlStates();
    return written;
}

bool DeviceSettingCommands::SendInterpolation(std::int32_t depth) {
    ElectronicsLink& link = *instrument_.Link();
    // The resolution is shown only once the new depth has been written and the settings read back;
    // on failure the display keeps its old value.
    if (!link.WriteInterpolation(depth) || !link.ReadSettings()) {
        return false;
    }
    window_.ShowResolution();
    return true;
}

bool DeviceSettingCommands::ShowElectronicsInfo() {
    const std::optional<ElectronicsInfo> info = instrument_.ReadInformation();
    if (info) {
        prompts_.ShowElectronicsInfo(InfoTexts(*info));
    }
    // No information means the reading failed, which Perform answers with the recovery. Otherwise
    // the view runs again only after the information prompt has returned.
    return info.has_value();
}

}  // namespace korvalin
