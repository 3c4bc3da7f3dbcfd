// Bytes on their way to the host, each with the moment it may be handed to the line. Paced, a
// byte is due once its 11 bits would have crossed the wire after the byte before it.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "frame.h"
#include "korvalin_sim/config.h"

namespace korvalin::sim {

// One character of 8 data bits, parity and one start and one stop bit.
inline constexpr int kBitsPerCharacter = 11;

Clock::duration characterTime(int baud);

class OutputQueue {
  public:
    void setPacing(bool paced, int baud);
    bool paced() const { return paced_; }

    void push(const Bytes& bytes, Clock::time_point notBefore, bool streamed);
    // Bytes due at `now`, in order, up to max.
    std::size_t due(Clock::time_point now, std::uint8_t* out, std::size_t max) const;
    // The first n bytes were handed to the line; tells how many of them were streamed.
    std::size_t consume(std::size_t n);
    void dropStreamed();
    void clear();

    bool empty() const { return bytes_.empty(); }
    std::size_t size() const { return bytes_.size(); }
    std::optional<Clock::time_point> nextDue() const;
    // When the line is free again after everything queued.
    Clock::time_point lineFree() const { return lineFree_; }

  private:
    struct Pending {
        std::uint8_t byte;
        bool streamed;
        Clock::time_point due;
    };

    bool paced_ = false;
    Clock::duration character_{};
    Clock::time_point lineFree_{};
    std::deque<Pending> bytes_;
};

}  // namespace korvalin::sim
