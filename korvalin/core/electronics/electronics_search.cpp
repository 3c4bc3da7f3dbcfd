/*
 * Runs a port scan or a repeated identification on a worker thread and hands the result back to
 * the owner. Both entry points wrap their work in a function for Start, which holds the display
 * and launches the thread. The worker stores its outcome under the mutex before it calls finished;
 * the owner then collects it with TakeOutcome.
 */
#include "core/electronics/electronics_search.h"

#include <utility>

namespace korvalin {
namespace {

// A pulled cable or a vanished adapter leaves the held port dead even after the device is back;
// only a fresh open reaches it.
PortScanResult IdentifyAgain(ElectronicsLink& link, std::stop_token stop) {
    PortScanResult result;
    const bool wasOpen = link.PortOpen();
    result.found = link.Identify(result.foundText, result.typeCode);
    // A port that was closed beforehand has just had its fresh open, so only one that was already
    // open gets a second try.
    if (!result.found && wasOpen && !stop.stop_requested()) {
        link.Disconnect();
        result.found = link.Identify(result.foundText, result.typeCode);
    }
    return result;
}

}  // namespace

ElectronicsSearch::ElectronicsSearch(SettingsDisplay& display, Clock& clock)
    : display_(display), clock_(clock) {}

ElectronicsSearch::~ElectronicsSearch() {
    Stop();
}

void ElectronicsSearch::Search(AcquisitionStore& store, Callbacks callbacks) {
    Start(
        [this, &store, polling = std::move(callbacks.polling)](std::stop_token stop) {
            Outcome outcome;
            outcome.result =
                ScanForElectronics(outcome.link, store, polling, display_, clock_, stop);
            // A stop that arrives once the electronics are found does not count: the result stands
            // and stopped stays false.
            outcome.stopped = stop.stop_requested() && !outcome.result.found;
            return outcome;
        },
        std::move(callbacks.finished));
}

void ElectronicsSearch::Reconnect(std::unique_ptr<ElectronicsLink> link, Callbacks callbacks) {
    // A std::function must be copyable: the link travels in a shared holder.
    auto held = std::make_shared<std::unique_ptr<ElectronicsLink>>(std::move(link));
    Start(
        [held](std::stop_token stop) {
            Outcome outcome;
            outcome.link = std::move(*held);
            if (outcome.link) {
                outcome.result = IdentifyAgain(*outcome.link, stop);
            }
            outcome.stopped = stop.stop_requested() && !outcome.result.found;
            return outcome;
        },
        std::move(callbacks.finished));
}

void ElectronicsSearch::Start(std::function<Outcome(std::stop_token)> run,
                              std::function<void()> finished) {
    // Without this the new thread would start before the assignment to worker_ joined the old one,
    // and two runs would overlap.
    Stop();
    display_.Hold();
    underway_ = true;
    worker_ = std::jthread(
        [this, run = std::move(run), finished = std::move(finished)](std::stop_token stop) {
            Outcome outcome = run(stop);
            {
                const std::lock_guard lock(mutex_);
                outcome_ = std::move(outcome);
            }
            if (finished) {
                // Must hand over to the owner's thread: TakeOutcome called from here would make
                // the worker join itself.
                finished();
            }
        });
}

ElectronicsSearch::Outcome ElectronicsSearch::TakeOutcome() {
    Stop();
    // Released only after the join, when the worker can send no more readouts.
    display_.Release();
    underway_ = false;
    const std::lock_guard lock(mutex_);
    return std::exchange(outcome_, Outcome{});
}

void ElectronicsSearch::RequestStop() {
    worker_.request_stop();
}

void ElectronicsSearch::Stop() {
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
}

}  // namespace korvalin
