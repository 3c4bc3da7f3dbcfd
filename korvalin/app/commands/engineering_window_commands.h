#pragma once
// The engineering window's side of the main window: View > Engineering Display opens it through
// the dispatcher, its reads run as the engineering view, its writes are pending actions, and
// closing it returns to the view it was opened from. While it is open the File, View, Settings
// and Tools menus are disabled, and with them the shortcuts of their items.

#include <QObject>
#include <cstdint>

#include "core/dispatch/pending_action.h"
#include "core/instrument/instrument.h"
#include "core/threads/main_thread_hop.h"
#include "main_window/window_requests.h"
#include "prompts/user_prompts.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

class TEngineeringDisplay;

class EngineeringWindowCommands final : public QObject {
    Q_OBJECT

  public:
    // The engineering window is a child of `owner`; every reference must outlive this object,
    // which `owner` deletes with its children.
    EngineeringWindowCommands(QWidget& owner, const Ui::TMainForm& ui, Instrument& instrument,
                              UserPrompts& prompts, WindowRequests& window, MainThreadHop& hop);

    TEngineeringDisplay& Display() { return *display_; }
    // The engineering write switch of Encoder Setup: whether the window's write buttons work.
    bool WritesEnabled() const { return writesEnabled_; }
    void SetWritesEnabled(bool on) { writesEnabled_ = on; }

    // RunCurrentView of the engineering view: the register reads, unless without electronics.
    void StartReads();
    // Opening, closing, and the register and frequency/state writes.
    void Perform(const PendingRequest& request);
    // The window, once open, back from minimised and to the front.
    void BringUp();

  private:
    // Settings > Engineering Display: the write switch, asked for even before the window opens.
    void ChooseWrites();
    void Open();
    void Closed();
    // The File, View, Settings and Tools menus; a disabled menu's shortcuts do nothing either.
    void SetMenusEnabled(bool on);
    void RequestWrite(PendingAction action, std::int32_t value);
    void PerformWrite(const PendingRequest& request);

    const Ui::TMainForm& ui_;
    Instrument& instrument_;
    UserPrompts& prompts_;
    WindowRequests& window_;
    TEngineeringDisplay* display_ = nullptr;
    bool writesEnabled_ = false;
};

}  // namespace korvalin
