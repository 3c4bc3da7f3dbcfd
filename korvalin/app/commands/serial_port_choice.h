#pragma once
// The port the search goes to: the choice kept in "port.ini", read when the window is made, set
// in the Serial Port dialog, and put into the library's port map before every search. The window
// owns one and tells it how to search again.

#include <QObject>
#include <filesystem>
#include <functional>
#include <string>

#include "core/electronics/chosen_port_map.h"
#include "core/electronics/port_choice.h"

class QWidget;

namespace korvalin {

class TSerialPortForm;
class UserPrompts;

class SerialPortChoice : public QObject {
    Q_OBJECT

  public:
    struct Hooks {
        // Asks the dispatcher for a new search.
        std::function<void()> search;
        // No electronics found: the same choice again is worth a search.
        std::function<bool()> demoMode;
    };

    // `outsideMapWins`: see ChosenPortMap. The dialog is a child of `owner`.
    SerialPortChoice(std::filesystem::path settingsDirectory, UserPrompts& prompts,
                     bool outsideMapWins, QWidget& owner, Hooks hooks);

    void ShowDialog();
    // Before a search: the library's port map made to fit the choice. True when the ports a
    // number leads to changed, so that a port held open leads to the old device.
    bool ApplyToPortMap();

    const PortChoice& Current() const { return choice_; }
    TSerialPortForm& Dialog() { return *dialog_; }

  private:
    // OK in the dialog: kept, saved, and searched for.
    void Choose(const PortChoice& choice);

    std::filesystem::path settingsDirectory_;
    UserPrompts& prompts_;
    Hooks hooks_;
    TSerialPortForm* dialog_ = nullptr;
    PortChoice choice_;
    // Why port.ini was not used, for the dialog; empty when it was, or after a new choice.
    std::string note_;
    ChosenPortMap portMap_;
};

}  // namespace korvalin
