#pragma once
// What a part of the window that carries commands of its own asks of the main window: a request
// through the dispatcher's slot, what the dispatcher decided carried out, the view restarted,
// the recovery prompt, the resolution readout after the settings changed, and what the window
// shows of the view and the mode.

#include <QString>
#include <cstdint>

#include "core/acquisition/recovery_prompt.h"
#include "core/dispatch/dispatcher.h"
#include "core/dispatch/pending_action.h"
#include "core/views/main_view.h"
#include "main_window/device_control_widgets.h"

namespace korvalin {

class WindowRequests : public RecoveryPrompt {
  public:
    // `argument` is what the action needs of its requester's choice, taken at request time.
    virtual void Request(PendingAction action, int intervalMs, std::int32_t argument = 0) = 0;
    virtual void Apply(const WindowActions& actions) = 0;
    // Starts, stops or positions the acquisition of the view on screen as its action says.
    virtual void RunCurrentView() = 0;
    // The units and the resolution readout from the link's interpolation.
    virtual void ShowResolution() = 0;
    // Live, with the port open: a command may talk to the electronics.
    virtual bool DeviceReachable() const = 0;
    // The hourglass over the whole program, or the default cursor; calls do not nest.
    virtual void SetWaitCursor(bool on) = 0;
    // The device controls' states decided again, written where they changed or, for a new mode,
    // to every control.
    virtual void RefreshControlStates(ControlWrites writes = ControlWrites::Changed) = 0;
    // Shows the controls of a view, hides the others, writes its captions and sizes the plot.
    virtual void LayoutView(MainView view) = 0;
    // The window caption from the current view's action, and the device controls' states.
    virtual void UpdateCaption() = 0;
    // The window caption of a mode: live or demonstration.
    virtual void SetCaption(const QString& caption) = 0;
    // Repaints the window and, in a plot view, clears the plot area.
    virtual void FormActivate() = 0;
};

}  // namespace korvalin
