#pragma once
// The assistant's hold on the window's views: each measuring page names the view it measures in
// and gets it on screen and acquiring, as the user would with the view keys and Acquire; the end
// gives the window back as the assistant found it. A view the assistant started (it was stopped)
// is stopped again when the assistant leaves it; a view that acquired already is left acquiring.
//
// Nothing here waits: Enter asks, and Tick, on the assistant's timer, follows up once the
// window has done what was asked.

#include <bitset>
#include <cstdint>
#include <optional>
#include <vector>

#include "assistant/assistant_window.h"
#include "core/acquisition/ring_cursor.h"
#include "core/views/main_view.h"

namespace korvalin {

class AssistantViews {
  public:
    // Notes the view on screen, to return to at the end. `window` must outlive this object.
    explicit AssistantViews(AssistantWindow& window);

    // The view the current page measures in: switched to, and started once on screen unless it
    // acquires already. The view left behind is stopped first if the assistant started it.
    void Enter(MainView view);
    // No page measures: the view on screen stays as it is (stopped first if the assistant
    // started it).
    void Release();
    // From the assistant's timer: asks again for a switch the dispatcher undid (another thread
    // still owned the line), and presses Acquire once the view is on screen and settled.
    void Tick();
    // The view of Enter is on screen, settled and acquiring live, its thread running.
    bool Running() const;
    // The taken of the view's data set stored since the last call, while Running: the first
    // call starts `cursor` at the ring's newest sample and gives nothing.
    void TakeNewSamples(RingCursor& cursor, std::vector<std::int32_t>& taken) const;

    // Cancel, Finish or the wizard closed: what the assistant started is stopped, and the window
    // goes back to the view it showed when the assistant opened.
    void Restore();
    // The program ends: nothing more is asked of the window.
    void Abandon() { abandoned_ = true; }

  private:
    void StopIfStartedHere();

    AssistantWindow& window_;
    MainView original_;
    std::optional<MainView> target_;
    // The data views the assistant pressed Acquire in, by MainView index.
    std::bitset<kDataViews> started_;
    // Switch requests for the current target, the one of Enter included.
    int switchRequests_ = 0;
    bool acquirePressed_ = false;
    bool abandoned_ = false;
};

}  // namespace korvalin
