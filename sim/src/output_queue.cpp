/*
 * Stamps each outgoing byte with a due time and releases bytes strictly in order. Looking and
 * removing are separate steps: due() copies without removing, and consume() then drops what was
 * really written, so a partial write loses nothing.
 */
#include "output_queue.h"

#include <algorithm>

namespace korvalin::sim {

// A baud of 0 or less counts as 1, which avoids dividing by zero. At 115200 baud a character takes
// 95486 ns.
Clock::duration characterTime(int baud) {
    const auto nanos =
        std::chrono::nanoseconds(std::chrono::seconds(kBitsPerCharacter)) / std::max(baud, 1);
    return std::chrono::duration_cast<Clock::duration>(nanos);
}

void OutputQueue::setPacing(bool paced, int baud) {
    paced_ = paced;
    character_ = characterTime(baud);
}

void OutputQueue::push(const Bytes& bytes, Clock::time_point notBefore, bool streamed) {
    // A line that fell idle does not catch up: transmission starts when the bytes are ready.
    Clock::time_point at = std::max(lineFree_, notBefore);
    for (std::uint8_t b : bytes) {
        if (paced_) {
            at += character_;
        }
        bytes_.push_back({b, streamed, at});
    }
    lineFree_ = at;
}

std::size_t OutputQueue::due(Clock::time_point now, std::uint8_t* out, std::size_t max) const {
    std::size_t n = 0;
    while (n < max && n < bytes_.size() && bytes_[n].due <= now) {
        out[n] = bytes_[n].byte;
        ++n;
    }
    return n;
}

std::size_t OutputQueue::consume(std::size_t n) {
    std::size_t streamed = 0;
    for (std::size_t i = 0; i < n && !bytes_.empty(); ++i) {
        streamed += bytes_.front().streamed ? 1 : 0;
        bytes_.pop_front();
    }
    return streamed;
}

// The line time falls back to the last byte kept, or to the clock's epoch if none is left, so the
// next push does not wait for bytes that were dropped.
void OutputQueue::dropStreamed() {
    std::erase_if(bytes_, [](const Pending& p) { return p.streamed; });
    lineFree_ = bytes_.empty() ? Clock::time_point{} : bytes_.back().due;
}

void OutputQueue::clear() {
    bytes_.clear();
    lineFree_ = {};
}

std::optional<Clock::time_point> OutputQueue::nextDue() const {
    if (bytes_.empty()) {
        return std::nullopt;
    }
    return bytes_.front().due;
}

}  // namespace korvalin::sim
