#include "assistant/assistant_views.h"

#include "core/acquisition/acquisition_action.h"

namespace korvalin {
namespace {

// A switch the dispatcher undid is asked for again this often in all; after that the page waits
// for the user, who may have chosen another view on purpose.
constexpr int kSwitchRequests = 3;

}  // namespace

AssistantViews::AssistantViews(AssistantWindow& window)
    : window_(window), original_(window.Device().Dispatch().LayoutOnScreen()) {}

void AssistantViews::Enter(MainView view) {
    if (abandoned_ || !HasDataSet(view)) {
        return;
    }
    const MainView onScreen = window_.Device().Dispatch().ViewOnScreen();
    if (onScreen != view) {
        StopIfStartedHere();
    }
    target_ = view;
    acquirePressed_ = false;
    switchRequests_ = 1;
    window_.ShowView(view);
}

void AssistantViews::Release() {
    if (abandoned_) {
        return;
    }
    StopIfStartedHere();
    target_.reset();
}

void AssistantViews::Tick() {
    if (abandoned_ || !target_ || !window_.RequestsSettled()) {
        return;
    }
    const Dispatcher& dispatcher = window_.Device().Dispatch();
    if (dispatcher.Closing() || dispatcher.DemoMode()) {
        return;
    }
    if (dispatcher.ViewOnScreen() != *target_) {
        if (switchRequests_ < kSwitchRequests) {
            ++switchRequests_;
            window_.ShowView(*target_);
        }
        return;
    }
    if (dispatcher.ViewAction(*target_) != AcquisitionAction::Acquire && !acquirePressed_) {
        acquirePressed_ = true;
        started_.set(static_cast<std::size_t>(Index(*target_)));
        window_.AcquireView();
    }
}

bool AssistantViews::Running() const {
    if (abandoned_ || !target_ || !window_.RequestsSettled()) {
        return false;
    }
    Instrument& device = window_.Device();
    const Dispatcher& dispatcher = device.Dispatch();
    return !dispatcher.DemoMode() && !dispatcher.Closing() &&
           dispatcher.ViewOnScreen() == *target_ &&
           dispatcher.ViewAction(*target_) == AcquisitionAction::Acquire &&
           device.Store().Ring(DataSetOf(*target_)).control.running;
}

void AssistantViews::TakeNewSamples(RingCursor& cursor, std::vector<std::int32_t>& taken) const {
    taken.clear();
    if (!Running()) {
        return;
    }
    const RingView ring = window_.Device().Store().Ring(DataSetOf(*target_));
    if (!cursor.Started()) {
        cursor.Start(ring);
        return;
    }
    cursor.Take(ring, taken);
}

void AssistantViews::Restore() {
    if (abandoned_) {
        return;
    }
    StopIfStartedHere();
    target_.reset();
    // Also when the view is on screen: a switch elsewhere that still waits is replaced.
    window_.ShowView(original_);
}

// Stop acts on the view on screen, and sets its action at once: a switch asked right after it
// replaces the stop's request but not the action.
void AssistantViews::StopIfStartedHere() {
    const MainView onScreen = window_.Device().Dispatch().ViewOnScreen();
    if (!HasDataSet(onScreen)) {
        return;
    }
    const auto slot = static_cast<std::size_t>(Index(onScreen));
    if (started_.test(slot)) {
        started_.reset(slot);
        window_.StopView();
    }
}

}  // namespace korvalin
