// What the window does for its command classes: the captions and the resolution readout, the
// pending requests routed to the class that performs them, and the dispatcher's requests passed
// on to the view commands.

#include "commands/connection_commands.h"
#include "commands/data_file_commands.h"
#include "commands/device_setting_commands.h"
#include "commands/engineering_window_commands.h"
#include "commands/plot_commands.h"
#include "commands/view_commands.h"
#include "core/electronics/electronics_type.h"
#include "main_window/main_form.h"
#include "main_window/window_captions.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

// Stop and Back share the stopped title, which also serves a value outside the enumeration.
// Without a default case the compiler can warn when an action is added and not handled here.
QString CaptionFor(AcquisitionAction action) {
    switch (action) {
        case AcquisitionAction::Acquire:
            return kProgramCaption + QStringLiteral(" - Displaying Live Data");
        case AcquisitionAction::View:
            return kProgramCaption + QStringLiteral(" - Viewing Buffered Data");
        case AcquisitionAction::Stop:
        case AcquisitionAction::Back:
            break;
    }
    return kProgramCaption + QStringLiteral(" - Data Display Stopped");
}

}  // namespace

// The controls are refreshed first and for each view, while the title changes only for a view with
// a data set. On another view the title stays as it was, including one set through SetCaption.
void TMainForm::UpdateCaption() {
    RefreshControlStates();
    const MainView view = instrument_.Dispatch().CurrentView();
    if (HasDataSet(view)) {
        setWindowTitle(CaptionFor(instrument_.Dispatch().ViewAction(view)));
    }
}

void TMainForm::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

// The interpolation depth comes from the link, so without one nothing is computed and the box
// keeps its last text. ApplyUnits calls this after a change of units.
void TMainForm::ShowResolution() {
    if (instrument_.Link()) {
        const std::string resolution =
            UpdateResolution(settings_, units_,
                             {instrument_.Link()->InterpDepth(), instrument_.ElectronicsType(),
                              MaxInterpolation(instrument_.ElectronicsType())});
        ui_->ResolutionBox->setText(QString::fromStdString(resolution));
    }
}

void TMainForm::RecoverCommunication() {
    connection_->RecoverCommunication();
}

// Each case returns, so a request reaches exactly one command class. The receivers get different
// parts of it: the device commands the action and its argument, the engineering commands the whole
// request, and the plot commands only request.plot. A new action needs a case here.
void TMainForm::Perform(const PendingRequest& request) {
    switch (request.action) {
        case PendingAction::SearchElectronics:
            connection_->FindElectronics();
            return;
        case PendingAction::SaveData:
            dataFiles_->PerformSaveData();
            return;
        case PendingAction::LoadData:
            dataFiles_->PerformLoadData();
            return;
        case PendingAction::ClearBuffers:
            dataFiles_->PerformClearBuffers(request.argument);
            return;
        case PendingAction::SetAdaptiveCorrection:
        case PendingAction::SetStateFreq:
        case PendingAction::SetInterpolation:
        case PendingAction::CenterIndex:
        case PendingAction::ShowElectronicsInfo:
        case PendingAction::SoftwareReset:
        case PendingAction::ZeroHardwareCounter:
            devices_->Perform(request.action, request.argument);
            return;
        case PendingAction::OpenEngineering:
        case PendingAction::CloseEngineering:
        case PendingAction::EngWriteRegister:
        case PendingAction::EngWriteStateFreq:
            engineering_->Perform(request);
            return;
        case PendingAction::ApplyPlotSettings:
            plots_->Perform(request.plot);
            return;
        // An action without a case is dropped without a message.
        default:
            return;
    }
}

// The opposite direction to Perform: here a request is handed in, there it is carried out. The
// pointer is used unchecked, so viewCommands_ has to exist before the first call.
void TMainForm::Request(PendingAction action, int intervalMs, std::int32_t argument) {
    viewCommands_->Request(action, intervalMs, argument);
}

void TMainForm::Apply(const WindowActions& actions) {
    viewCommands_->Apply(actions);
}

void TMainForm::RunCurrentView() {
    viewCommands_->RunCurrentView();
}

}  // namespace korvalin
