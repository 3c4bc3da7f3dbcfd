#pragma once
// TSerialPortForm, the "Serial Port" dialog of the Settings menu: the search goes through every
// port in turn (automatic), or tries one chosen device only, picked from the machine's serial
// devices or typed. OK checks a typed path, hands the choice over and closes; the window keeps
// it and searches again. Where BVCMDS_PORTS names the ports, the dialog says so and changes
// nothing.

#include <QDialog>
#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/electronics/port_choice.h"
#include "core/electronics/serial_devices.h"

namespace Ui {
class TSerialPortForm;
}

namespace korvalin {

class UserPrompts;

class TSerialPortForm final : public QDialog {
    Q_OBJECT

  public:
    using DeviceLister = std::function<std::vector<SerialDevice>()>;

    // `listDevices` is asked each time the dialog opens. The prompts refuse a bad path.
    TSerialPortForm(UserPrompts& prompts, DeviceLister listDevices, QWidget* owner = nullptr);
    ~TSerialPortForm() override;

    // Before showing: the choice in force, BVCMDS_PORTS when it wins over any choice, and what
    // else the user should know (a port.ini that could not be used); empty when nothing.
    void SetUp(const PortChoice& current, const std::optional<std::string>& outsideMap,
               const std::string& note);
    // What the controls say now.
    PortChoice Choice() const;

    // OK: a chosen path is checked first; a bad one is refused and the dialog stays.
    void accept() override;

  signals:
    // OK with a usable choice; not when the ports are named from outside.
    void Chosen(const korvalin::PortChoice& choice);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void FillDeviceList(const std::string& chosen);
    void ModeClick();
    void DeviceClick();
    void PathEdited();

    std::unique_ptr<Ui::TSerialPortForm> ui_;
    UserPrompts& prompts_;
    DeviceLister listDevices_;
    std::vector<SerialDevice> devices_;
    PortChoice current_;
    bool readOnly_ = false;
    QPoint okPlace_;
    std::string note_;
};

}  // namespace korvalin
