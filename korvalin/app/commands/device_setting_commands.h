#pragma once
// The device setting commands of the Status and Setup view: each asks the user first, then
// leaves the work on the line to the dispatcher, which performs it once no thread owns the line
// and answers every failure with the recovery prompt. Reset Position does without the
// dispatcher: it only raises a flag.

#include <QObject>
#include <cstdint>

#include "core/dispatch/pending_action.h"
#include "core/instrument/instrument.h"
#include "main_window/window_requests.h"
#include "prompts/user_prompts.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

class StatusPanel;

class DeviceSettingCommands final : public QObject {
    Q_OBJECT

  public:
    // Connects the commands' menu items and Reset Position. Every reference must outlive this
    // object, which `parent` deletes with its children.
    DeviceSettingCommands(QObject& parent, const Ui::TMainForm& ui, Instrument& instrument,
                          UserPrompts& prompts, WindowRequests& window, StatusPanel& status);

    // The commands the view's buttons share with the menu.
    void SetInterpolation();
    // The choice is turned into its register code at OK and travels with the request, so that
    // nothing asked in between can change what is written.
    void SetStateFreq();
    void CenterIndex();
    // Settings > Adaptive Gain and Offset, with its warning and the present setting selected.
    void AdaptiveCorrection();
    // The same command offered to switch the correction on: Enable selected.
    void OfferAdaptiveCorrection();

    // Performed by the dispatcher once the line is free.
    void Perform(PendingAction action, std::int32_t argument);

  private:
    // As the window's DeviceReachable, in the Status and Setup view, where the commands live.
    bool Available() const;
    // The prompts run a modal loop in which the connection may be lost or the exit confirmed:
    // the command goes ahead only if the electronics are still there afterwards.
    void Request(PendingAction action, std::int32_t argument = 0);
    void AskAdaptiveCorrection(bool enableSelected);
    void ZeroHardwareCounter();
    void ResetPosition();
    void SoftwareReset();
    // True when the electronics took the command; the view then runs again.
    bool Send(PendingAction action, std::int32_t argument);
    bool SendStateFreq(std::int32_t code);
    bool SendInterpolation(std::int32_t depth);
    bool ShowElectronicsInfo();

    Instrument& instrument_;
    UserPrompts& prompts_;
    WindowRequests& window_;
    StatusPanel& status_;
};

}  // namespace korvalin
