#pragma once
// The value scale of one plot (the strength plot's position axis, the position plot's position
// and velocity axes): the ranges, whether the user set them, and the plot thread's two requests
// to itself, to restart the scale and to show the axes again. The user's choice and the
// thread's growing automatic ranges meet here, so every change is one step under one lock: a
// thread that decided on an automatic range a moment ago can no longer overwrite a manual range
// set meanwhile, and nobody sees a manual flag with the ranges of before.
//
// Shared between threads (all under mutex_):
//   field    writer                                           reader        when
//   ranges   main thread (SetManual); plot thread             both          any time
//            (OfferAutomatic, taken only while automatic)
//   manual   main thread (SetManual, SetAutomatic)            both          any time
//   rescale  main thread and plot thread raise it;            plot thread   once per step
//            the plot thread takes it (TakeRescale)
//   redraw   main thread and plot thread raise it;            plot thread   once per step
//            the plot thread takes it (TakeRedraw)

#include <mutex>
#include <utility>

namespace korvalin {

template <typename Ranges>
class PlotScale {
  public:
    // One consistent look at the scale.
    struct Reading {
        Ranges ranges{};
        bool manual = false;
    };

    // Main thread. The user's ranges, in force until SetAutomatic; the plot restarts and shows
    // its axes again.
    void SetManual(const Ranges& ranges) {
        const std::scoped_lock lock(mutex_);
        ranges_ = ranges;
        manual_ = true;
        rescale_ = true;
        redraw_ = true;
    }

    // Main thread. Automatic ranges again, restarted around the next sample; until then the
    // ranges stay as they were (the dialog offers the last manual ones next time).
    void SetAutomatic() {
        const std::scoped_lock lock(mutex_);
        manual_ = false;
        rescale_ = true;
    }

    // Plot thread. The automatic ranges it grew; ignored while the scale is manual. True when
    // they were taken.
    bool OfferAutomatic(const Ranges& ranges) {
        const std::scoped_lock lock(mutex_);
        if (manual_) {
            return false;
        }
        ranges_ = ranges;
        return true;
    }

    Reading Read() const {
        const std::scoped_lock lock(mutex_);
        return {ranges_, manual_};
    }
    Ranges Current() const { return Read().ranges; }
    bool IsManual() const { return Read().manual; }

    // Any thread. The plot clears and its automatic ranges restart at the next sample.
    void RequestRescale() { Raise(rescale_); }
    // Plot thread. The rescale request, if any, cleared as it is taken: true once per request.
    bool TakeRescale() { return Take(rescale_); }
    bool RescalePending() const { return Peek(rescale_); }

    // Any thread. The plot clears and shows its axes again.
    void RequestRedraw() { Raise(redraw_); }
    // Plot thread. The redraw request, if any, cleared as it is taken.
    bool TakeRedraw() { return Take(redraw_); }
    bool RedrawPending() const { return Peek(redraw_); }

  private:
    void Raise(bool& flag) {
        const std::scoped_lock lock(mutex_);
        flag = true;
    }
    bool Take(bool& flag) {
        const std::scoped_lock lock(mutex_);
        return std::exchange(flag, false);
    }
    bool Peek(const bool& flag) const {
        const std::scoped_lock lock(mutex_);
        return flag;
    }

    mutable std::mutex mutex_;
    Ranges ranges_{};
    bool manual_ = false;
    bool rescale_ = true;  // a new plot starts with a rescale
    bool redraw_ = false;
};

}  // namespace korvalin
