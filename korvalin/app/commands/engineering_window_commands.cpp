/*
 * Turns the menu items and the signals of the engineering window into requests to the dispatcher,
 * and does the work when Perform is called. Opening, closing and writing thus take two steps:
 * Open, Closed or RequestWrite asks, and the request is acted on later. The reads run in a
 * ReadAllThread made by the factory that the constructor registers. writesEnabled_ is kept here
 * between openings and handed to the window when it is shown.
 */
#include "commands/engineering_window_commands.h"

#include <QAction>
#include <QMenu>

#include "core/commands/device_command_texts.h"
#include "core/commands/setting_choices.h"
#include "core/engineering/read_all_thread.h"
#include "dialogs/engineering_display_form.h"
#include "ui_TMainForm.h"

namespace korvalin {

EngineeringWindowCommands::EngineeringWindowCommands(QWidget& owner, const Ui::TMainForm& ui,
                                                     Instrument& instrument, UserPrompts& prompts,
                                                     WindowRequests& window, MainThreadHop& hop)
    : QObject(&owner),
      ui_(ui),
      instrument_(instrument),
      prompts_(prompts),
      window_(window),
      display_(new TEngineeringDisplay(owner, prompts)) {
    // The factory keeps `this` and a reference to `hop`, which no member holds, so both must still
    // exist whenever a read thread is made.
    instrument_.Threads().SetReadAll([this, &hop](const LineAccess& line) {
        return std::make_unique<ReadAllThread>(hop, line, *display_, window_);
    });
    connect(ui_.Engineering1, &QAction::triggered, this, &EngineeringWindowCommands::Open);
    connect(ui_.EngineeringDisplay1, &QAction::triggered, this,
            &EngineeringWindowCommands::ChooseWrites);
    // Open leaves the menus alone: they go off with the window's Activated signal and come back in
    // Closed.
    connect(display_, &TEngineeringDisplay::Activated, this, [this] { SetMenusEnabled(false); });
    connect(display_, &TEngineeringDisplay::Closed, this, &EngineeringWindowCommands::Closed);
    connect(display_, &TEngineeringDisplay::WriteRegisterRequested, this,
            [this](std::int32_t word) { RequestWrite(PendingAction::EngWriteRegister, word); });
    connect(display_, &TEngineeringDisplay::WriteInterpolationRequested, this,
            [this](std::int32_t depth) {
                // Stored as the interpolation command's value; the command reads the settings
                // back and recomputes the resolution.
                RequestWrite(PendingAction::SetInterpolation, depth);
            });
    connect(display_, &TEngineeringDisplay::WriteStateFreqRequested, this,
            [this](std::int32_t value) { RequestWrite(PendingAction::EngWriteStateFreq, value); });
}

// A prompt without an answer, or a choice that EngineeringWritesOf maps to nothing, leaves the
// switch as it was; FormActivate follows in either case. The window gets the new value at its next
// opening, in Perform.
void EngineeringWindowCommands::ChooseWrites() {
    if (instrument_.Dispatch().Closing()) {
        return;
    }
    if (const std::optional<int> item = prompts_.Choose(EngineeringWritePrompt())) {
        if (const std::optional<bool> enabled = EngineeringWritesOf(*item)) {
            writesEnabled_ = *enabled;
        }
    }
    window_.FormActivate();
}

void EngineeringWindowCommands::Open() {
    if (!window_.DeviceReachable() || instrument_.Dispatch().EngineeringOpen()) {
        return;
    }
    window_.Apply(instrument_.Dispatch().OpenEngineering());
}

void EngineeringWindowCommands::Closed() {
    window_.Apply(instrument_.Dispatch().CloseEngineering());
    SetMenusEnabled(true);
}

void EngineeringWindowCommands::SetMenusEnabled(bool on) {
    for (QMenu* menu : {ui_.Settings1, ui_.View1, ui_.File1, ui_.Tools1}) {
        menu->menuAction()->setEnabled(on);
    }
}

// Drops a write that arrives when the electronics are gone or the engineering view is no longer
// open. The value travels inside the request and comes back as its argument.
void EngineeringWindowCommands::RequestWrite(PendingAction action, std::int32_t value) {
    if (window_.DeviceReachable() && instrument_.Dispatch().EngineeringOpen()) {
        window_.Request(action, request_interval::kEngineeringWrite, value);
    }
}

void EngineeringWindowCommands::StartReads() {
    if (instrument_.Link() && window_.DeviceReachable()) {
        instrument_.Acquisition().StartReadAll();
    }
}

// Before the dispatcher has opened it the window stays hidden: it opens once the reads can start.
// It is not made the active window: the main window keeps the input for its Help menu, which
// stays enabled while the engineering window is open.
void EngineeringWindowCommands::BringUp() {
    if (!display_->isVisible()) {
        return;
    }
    // raise() changes only the stacking order and would leave a minimised window minimised.
    if (display_->isMinimized()) {
        display_->showNormal();
    }
    display_->raise();
}

void EngineeringWindowCommands::Perform(const PendingRequest& request) {
    switch (request.action) {
        case PendingAction::OpenEngineering:
            display_->SetWritesEnabled(writesEnabled_);
            display_->show();
            display_->raise();
            return;
        case PendingAction::CloseEngineering:
            // The window may have written the settings; a failed read keeps the old readouts.
            if (window_.DeviceReachable() && instrument_.Link()->ReadSettings()) {
                window_.ShowResolution();
            }
            return;
        default:
            PerformWrite(request);
            return;
    }
}

// The device is checked again because it may have gone since the request was made; nothing is
// written then. A failed write goes to recovery without restarting the view here, while the other
// two ways out run it again.
void EngineeringWindowCommands::PerformWrite(const PendingRequest& request) {
    if (!window_.DeviceReachable()) {
        window_.RunCurrentView();
        return;
    }
    ElectronicsLink& link = *instrument_.Link();
    // Any action but EngWriteRegister goes out as frequency and state, so a new action needs its
    // own case in Perform. The cast keeps the low 16 bits of the argument: 0x12345 would be
    // written as 0x2345.
    const bool written = request.action == PendingAction::EngWriteRegister
                             ? link.WriteRawRegister(static_cast<std::uint16_t>(request.argument))
                             : link.WriteStateFreqRaw(request.argument);
    if (!written) {
        window_.RecoverCommunication();
        return;
    }
    window_.RunCurrentView();
}

}  // namespace korvalin
