// Turns the bytes the host writes into protocol events: a lone sync byte, a whole request, a
// broken frame, or the run of stop bytes that ends streaming.
//
// The host writes every request with one write call, so its bytes arrive together; a 0x80 that
// nothing follows within the sync gap is therefore a sync and not the start of a frame. Bytes
// carry the time they have crossed the wire, which lies in the future while a paced line is
// still "transmitting" them; such bytes are pending and not looked at yet.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include "frame.h"
#include "korvalin_sim/config.h"

namespace korvalin::sim {

enum class InputEventKind { Sync, Request, BadFrame, StreamStop };

struct InputEvent {
    InputEventKind kind;
    Request request;       // for Request
    Clock::time_point at;  // when its last byte arrived
};

class InputAssembler {
  public:
    using LayoutOf = std::function<FrameLayout(std::uint8_t command)>;

    InputAssembler(LayoutOf layoutOf, Microseconds syncGap, Milliseconds staleFrame, int stopRun);

    // A byte that went on the wire at `sent` and has crossed it at `arrived`.
    void push(std::uint8_t byte, Clock::time_point sent, Clock::time_point arrived);
    // A byte sent and arrived at once, as on an unpaced line.
    void push(std::uint8_t byte, Clock::time_point at) { push(byte, at, at); }
    std::optional<InputEvent> next(Clock::time_point now);
    // When next() may have something to say without new input; nothing when it never will.
    std::optional<Clock::time_point> deadline(Clock::time_point now) const;

    void setStreaming(bool on);
    bool streaming() const { return streaming_; }
    void setGaps(Microseconds syncGap, Milliseconds staleFrame);
    void clear();

  private:
    std::size_t availableCount(Clock::time_point now) const;
    std::optional<InputEvent> nextWhileStreaming(std::size_t available);
    std::optional<InputEvent> nextCommand(Clock::time_point now, std::size_t available);
    // Nothing else went on the wire within the sync gap behind the first byte, a start byte.
    bool alone() const;
    // Byte i has been followed by `span` of quiet: that long has passed since it arrived and
    // the next byte, if any, went on the wire later still.
    bool quietAfter(std::size_t i, Microseconds span, Clock::time_point now) const;
    // How many of the first `available` bytes belong to the frame the first one starts: those
    // sent before the previous one had been followed by a stale pause.
    std::size_t unbrokenRun(std::size_t available) const;
    void consume(std::size_t n);

    struct Arrival {
        std::uint8_t byte;
        Clock::time_point at;    // its last bit has crossed the wire
        Clock::time_point sent;  // its first bit went on the wire
    };

    LayoutOf layoutOf_;
    Microseconds syncGap_;
    Milliseconds staleFrame_;
    int stopRun_;
    int stopBytesSeen_ = 0;
    bool streaming_ = false;
    std::deque<Arrival> bytes_;
};

}  // namespace korvalin::sim
