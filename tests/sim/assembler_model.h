// A plain model of how the simulator must split host bytes into syncs, requests, broken
// frames and stop runs, kept beside the real assembler to say what it must report.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "input_assembler.h"

namespace korvalin::testing_support {

struct ModelEvent {
    sim::InputEventKind kind;
    std::size_t begin;  // where the event's bytes start among all bytes received
    std::size_t end;    // one past its last byte
    sim::Clock::time_point at;
};

class AssemblerModel {
  public:
    AssemblerModel(sim::InputAssembler::LayoutOf layoutOf, sim::Microseconds syncGap,
                   sim::Milliseconds staleFrame, int stopRun);

    void push(std::uint8_t byte, sim::Clock::time_point sent, sim::Clock::time_point arrived);
    // What must be reported next at now; the model moves on as if it had been.
    std::optional<ModelEvent> next(sim::Clock::time_point now);

    void setStreaming(bool on);
    bool streaming() const { return streaming_; }
    void setGaps(sim::Microseconds syncGap, sim::Milliseconds staleFrame);
    void clear();

    const sim::Bytes& received() const { return bytes_; }
    // sim::Bytes that have arrived by now and are still waiting for a decision.
    std::size_t heldArrived(sim::Clock::time_point now) const;
    std::size_t held() const { return bytes_.size() - cursor_; }

  private:
    std::size_t arrivedEnd(sim::Clock::time_point now) const;
    std::optional<ModelEvent> nextStreaming(std::size_t end);
    std::optional<ModelEvent> nextCommand(sim::Clock::time_point now, std::size_t end);
    ModelEvent take(sim::InputEventKind kind, std::size_t begin, std::size_t end,
                    sim::Clock::time_point at);

    sim::InputAssembler::LayoutOf layoutOf_;
    sim::Microseconds syncGap_;
    sim::Milliseconds staleFrame_;
    int stopRun_;
    bool streaming_ = false;
    int run_ = 0;
    std::size_t cursor_ = 0;  // first byte not yet used or skipped
    sim::Bytes bytes_;
    std::vector<sim::Clock::time_point> arrivals_;
    std::vector<sim::Clock::time_point> sendings_;  // when each byte went on the wire
};

}  // namespace korvalin::testing_support
