/*
 * Loads the stored port choice once, at construction, and from then on works from the copy in
 * memory. The dialog's Chosen signal leads to Choose, which replaces that copy, writes it to disk
 * when it differs and may ask for a search through the hooks. The port map learns of a new choice
 * only through ApplyToPortMap, so that call has to come before the search uses the map.
 */
#include "commands/serial_port_choice.h"

#include <QString>
#include <QWidget>
#include <utility>

#include "core/electronics/serial_devices.h"
#include "dialogs/serial_port_form.h"
#include "prompts/user_prompts.h"

namespace korvalin {

SerialPortChoice::SerialPortChoice(std::filesystem::path settingsDirectory, UserPrompts& prompts,
                                   bool outsideMapWins, QWidget& owner, Hooks hooks)
    : QObject(&owner),
      settingsDirectory_(std::move(settingsDirectory)),
      prompts_(prompts),
      hooks_(std::move(hooks)),
      portMap_(outsideMapWins) {
    const ParsedPortChoice loaded = LoadPortChoice(settingsDirectory_);
    choice_ = loaded.choice;
    // A choice file that cannot be used does not stop construction: loaded.choice is taken as it
    // is, and the reason waits in note_ until the dialog is shown.
    if (!loaded.problem.empty()) {
        note_ = std::string(kPortChoiceFileName) + " could not be used (" + loaded.problem +
                "): the search goes through every port.";
    }
    dialog_ = new TSerialPortForm(
        prompts_, [] { return FindSerialDevices(); }, &owner);
    connect(dialog_, &TSerialPortForm::Chosen, this, &SerialPortChoice::Choose);
}

void SerialPortChoice::ShowDialog() {
    dialog_->SetUp(choice_, portMap_.OutsideMap(), note_);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

// A new choice is searched for at once, live or not, through the dispatcher: the running view
// hands the line back first. The same choice again searches only where nothing was found.
void SerialPortChoice::Choose(const PortChoice& choice) {
    // Compared before the assignment below, which would make the two equal.
    const bool changed = choice != choice_;
    choice_ = choice;
    note_.clear();
    if (changed && !SavePortChoice(settingsDirectory_, choice)) {
        prompts_.Warning(
            QStringLiteral("The port choice could not be saved in %1; it holds "
                           "until the program ends.")
                .arg(QString::fromStdString((settingsDirectory_ / kPortChoiceFileName).string())));
    }
    if (changed || hooks_.demoMode()) {
        hooks_.search();
    }
}

bool SerialPortChoice::ApplyToPortMap() {
    return portMap_.Apply(choice_);
}

}  // namespace korvalin
