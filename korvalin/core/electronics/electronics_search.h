#pragma once
// The search for the electronics over the ports, and the identification that a reconnection
// repeats on the port it had, on a thread of their own, so that the thread that owns this object
// (the main thread, which keeps its prompts and its splash) goes on answering meanwhile.
//
// The owner starts one run at a time and takes its outcome once the run has told it has finished;
// until then the links the run makes and uses are the run's alone. Their settings readouts wait
// in a held display and reach the real one when the owner takes the outcome.
//
//   search.Search(store, {polling, finished});   // finished runs on the worker: hop from there
//   ...                                          // then, on the owner's thread:
//   ElectronicsSearch::Outcome outcome = search.TakeOutcome();
//
// Destroying the object, or Stop, asks the run to end after the port it is trying and joins it.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "core/acquisition/acquisition_store.h"
#include "core/electronics/electronics_link.h"
#include "core/electronics/held_settings_display.h"
#include "core/electronics/port_scan.h"
#include "core/electronics/settings_display.h"
#include "core/time/clock.h"

namespace korvalin {

class ElectronicsSearch {
  public:
    struct Callbacks {
        // On the worker, before each port of a search is tried.
        PollingCallback polling;
        // On the worker, as its last act: the outcome is ready to be taken.
        std::function<void()> finished;
    };

    struct Outcome {
        // For a reconnection only `found`, `typeCode` and `foundText` are filled in.
        PortScanResult result;
        // The search's last link (see ScanForElectronics), or the reconnection's own link back.
        std::unique_ptr<ElectronicsLink> link;
        // The run was asked to stop before it had tried every port it would have.
        bool stopped = false;
    };

    // Readouts go to `display` on the owner's thread; waits run on `clock`. Both must outlive
    // this object and every link it makes.
    ElectronicsSearch(SettingsDisplay& display, Clock& clock);
    ~ElectronicsSearch();
    ElectronicsSearch(const ElectronicsSearch&) = delete;
    ElectronicsSearch& operator=(const ElectronicsSearch&) = delete;

    // The display of every link this object makes. Links the owner makes itself should show
    // their readouts here too, so that a reconnection on them keeps its readouts off the
    // owner's widgets while it runs.
    SettingsDisplay& Display() { return display_; }

    // Owner's thread; no run underway. Polls every port with a new link on `store`, which must
    // outlive the run, until one identifies the electronics.
    void Search(AcquisitionStore& store, Callbacks callbacks);
    // Owner's thread; no run underway. Identifies again on `link`'s port; a port that was open
    // and fails is closed and opened once more, as a pulled cable leaves it dead.
    void Reconnect(std::unique_ptr<ElectronicsLink> link, Callbacks callbacks);

    // A run was started and its outcome has not been taken yet.
    bool Underway() const { return underway_; }
    // Owner's thread, after `finished` (or after Stop). Joins the worker, shows the readouts it
    // held and hands over the outcome.
    Outcome TakeOutcome();
    // Owner's thread. Asks the run to end after the port it is trying and waits for it. The
    // outcome stays to be taken; the readouts stay held.
    void Stop();
    // Owner's thread. As Stop, without waiting.
    void RequestStop();

  private:
    void Start(std::function<Outcome(std::stop_token)> run, std::function<void()> finished);

    HeldSettingsDisplay display_;
    Clock& clock_;
    bool underway_ = false;  // the owner's thread's own
    std::mutex mutex_;
    Outcome outcome_;  // written by the worker under mutex_
    // Last, so that it is joined before the rest goes.
    std::jthread worker_;
};

}  // namespace korvalin
