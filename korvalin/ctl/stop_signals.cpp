#include "stop_signals.h"

#include <signal.h>

#include <array>
#include <atomic>

namespace korvalin::ctl {
namespace {

// Set from a handler that may run on any thread: lock-free, so async-signal-safe.
std::atomic<int> noted{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr std::array kStopSignals{SIGINT, SIGTERM, SIGPIPE};
std::array<struct sigaction, kStopSignals.size()> previous{};

extern "C" void NoteStopSignal(int signal) {
    int none = 0;
    noted.compare_exchange_strong(none, signal);
}

}  // namespace

StopSignals::StopSignals() {
    noted = 0;
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        if (kStopSignals[i] == SIGPIPE) {
            action.sa_handler = SIG_IGN;
        } else {
            action.sa_handler = NoteStopSignal;
            // The stop may wait on silent electronics: a second Ctrl-C does not.
            action.sa_flags = SA_RESTART | SA_RESETHAND;
        }
        sigaction(kStopSignals[i], &action, &previous[i]);
    }
}

StopSignals::~StopSignals() {
    for (std::size_t i = 0; i < kStopSignals.size(); ++i) {
        sigaction(kStopSignals[i], &previous[i], nullptr);
    }
}

int StopSignals::Received() {
    return noted.load();
}

void StopSignals::NotePipeClosed() {
    NoteStopSignal(SIGPIPE);
}

int SignalExitStatus(int signal) {
    return 128 + signal;
}

}  // namespace korvalin::ctl
