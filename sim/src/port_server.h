// Serves one port on its own thread: reads what the host writes, lets the device answer,
// streams, paces and spoils the output as configured. It sleeps in poll() until the terminal,
// a deadline or a control request needs it.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "device.h"
#include "fault_injector.h"
#include "input_assembler.h"
#include "korvalin_sim/config.h"
#include "korvalin_sim/counters.h"
#include "korvalin_sim/faults.h"
#include "output_queue.h"
#include "pty_endpoint.h"

namespace korvalin::sim {

class PortServer {
  public:
    PortServer(const PortConfig& config, std::filesystem::path link);
    ~PortServer();
    PortServer(const PortServer&) = delete;
    PortServer& operator=(const PortServer&) = delete;

    void start();
    void stop();

    int com() const { return com_; }
    const std::filesystem::path& link() const { return link_; }
    PortConfig config() const;

    // Applies a change to the device's settings under the lock and wakes the thread.
    template <typename Change>
    void change(Change&& apply) {
        {
            std::lock_guard lock(mutex_);
            apply(state_.env);
            settingsChanged();
        }
        wake();
    }
    void anchorMotion();  // call inside change(): the motion starts now
    double headPosition() const;

    void setFaults(const Faults& faults);
    Faults faults() const;
    void silenceFor(Milliseconds duration);
    void setConnected(bool connected);
    bool connected() const;

    Counters counters() const;
    void resetCounters();

  private:
    struct AtomicCounters {
        std::array<std::atomic<std::uint64_t>, 256> frames{};
        std::atomic<std::uint64_t> syncs{0};
        std::atomic<std::uint64_t> badFrames{0};
        std::atomic<std::uint64_t> wrongBaud{0};
        std::atomic<std::uint64_t> bytesStreamed{0};
        std::atomic<std::uint64_t> bytesSent{0};
        std::atomic<std::uint64_t> streamStops{0};
        std::atomic<std::uint64_t> bytesUnheard{0};
        std::atomic<std::uint64_t> bytesHeard{0};
    };

    void run();
    void applyConnection();
    void wake();
    void settingsChanged();
    double deviceTime(Clock::time_point at) const;
    bool silent(Clock::time_point now) const { return now < state_.silentUntil; }
    bool hostBaudMatches() const;

    // One round of work at `now`, under the lock. Tells whether output waits for room.
    bool serve(Clock::time_point now);
    void readInput(Clock::time_point now);
    void handleInput(Clock::time_point now);
    void handleRequest(const InputEvent& event);
    void applyAnswer(Answer answer, Clock::time_point at);
    void feedStream(Clock::time_point now);
    bool flushOutput(Clock::time_point now);
    void send(Bytes bytes, Outgoing what, Clock::time_point notBefore);
    void stopStreaming();
    Clock::time_point answerTime(Clock::time_point received) const;
    std::optional<Clock::time_point> nextWake(Clock::time_point now) const;
    void sleepUntilActivity(bool listen, bool wantWrite, std::optional<Clock::time_point> wake);

    const int com_;
    const std::filesystem::path link_;
    const Clock::time_point epoch_;

    // What the port's thread and the control calls share: only under mutex_.
    struct PortState {
        Environment env;
        std::unique_ptr<Device> device;
        FaultInjector faults{};
        InputAssembler assembler;
        OutputQueue output{};
        PtyEndpoint pty{};
        bool broken = false;
        bool streaming = false;
        Clock::time_point streamFrom{};
        Clock::time_point silentUntil{};
        bool restartAfterSilence = false;
        Clock::time_point rxLineFree{};
        bool wantConnected = true;
        bool isConnected = false;
    };
    mutable std::mutex mutex_;
    PortState state_;                            // guarded by mutex_
    std::condition_variable connectionChanged_;  // waits on mutex_ for state_.isConnected

    // Lock-free: counted by the port's thread, read by anyone.
    AtomicCounters counters_;
    std::atomic<bool> stopRequested_{false};
    int wakeFd_ = -1;
    std::thread thread_;
};

}  // namespace korvalin::sim
