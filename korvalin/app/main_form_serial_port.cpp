// The port the search goes to: the choice kept in "port.ini", read when the window is made, set
// in the Serial Port dialog, and put into the library's port map before every search.

#include <QAction>

#include "korvalin/serial_devices.h"
#include "main_form.h"
#include "serial_port_form.h"
#include "ui_TMainForm.h"

namespace korvalin {

void TMainForm::CreateSerialPortDialog() {
    const ParsedPortChoice loaded = LoadPortChoice(settingsDirectory_);
    portChoice_ = loaded.choice;
    if (!loaded.problem.empty()) {
        portChoiceNote_ = std::string(kPortChoiceFileName) + " could not be used (" +
                          loaded.problem + "): the search goes through every port.";
    }
    serialPort_ = new TSerialPortForm(
        *prompts_, [] { return FindSerialDevices(); }, this);
    connect(ui_->SerialPort1, &QAction::triggered, this, &TMainForm::ShowSerialPortDialog);
    connect(serialPort_, &TSerialPortForm::Chosen, this, &TMainForm::ApplyPortChoice);
}

void TMainForm::ShowSerialPortDialog() {
    serialPort_->SetUp(portChoice_, portMap_.OutsideMap(), portChoiceNote_);
    serialPort_->show();
    serialPort_->raise();
    serialPort_->activateWindow();
}

// A new choice is searched for at once, live or not, through the dispatcher: the running view
// hands the line back first. The same choice again searches only where nothing was found.
void TMainForm::ApplyPortChoice(const PortChoice& choice) {
    const bool changed = choice != portChoice_;
    portChoice_ = choice;
    portChoiceNote_.clear();
    if (changed && !SavePortChoice(settingsDirectory_, choice)) {
        prompts_->Warning(
            QStringLiteral("The port choice could not be saved in %1; it holds "
                           "until the program ends.")
                .arg(QString::fromStdString((settingsDirectory_ / kPortChoiceFileName).string())));
    }
    if (changed || DemoMode()) {
        Request(PendingAction::SearchElectronics, request_interval::kSearch);
    }
}

void TMainForm::UsePortChoice() {
    // A port the old map led to, held open, would lead there still.
    if (portMap_.Apply(portChoice_) && link_) {
        link_->Disconnect();
    }
}

}  // namespace korvalin
