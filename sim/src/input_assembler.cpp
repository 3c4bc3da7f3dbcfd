#include "input_assembler.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace korvalin::sim {

InputAssembler::InputAssembler(LayoutOf layoutOf, Microseconds syncGap, Milliseconds staleFrame,
                               int stopRun)
    : layoutOf_(std::move(layoutOf)),
      syncGap_(syncGap),
      staleFrame_(staleFrame),
      stopRun_(stopRun) {}

void InputAssembler::push(std::uint8_t byte, Clock::time_point sent, Clock::time_point arrived) {
    bytes_.push_back({byte, arrived, sent});
}

void InputAssembler::setStreaming(bool on) {
    streaming_ = on;
    stopBytesSeen_ = 0;
}

void InputAssembler::setGaps(Microseconds syncGap, Milliseconds staleFrame) {
    syncGap_ = syncGap;
    staleFrame_ = staleFrame;
}

void InputAssembler::clear() {
    bytes_.clear();
    stopBytesSeen_ = 0;
}

std::size_t InputAssembler::availableCount(Clock::time_point now) const {
    std::size_t n = 0;
    while (n < bytes_.size() && bytes_[n].at <= now) {
        ++n;
    }
    return n;
}

void InputAssembler::consume(std::size_t n) {
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(n));
}

std::optional<InputEvent> InputAssembler::next(Clock::time_point now) {
    const std::size_t available = availableCount(now);
    if (streaming_) {
        return nextWhileStreaming(available);
    }
    return nextCommand(now, available);
}

std::optional<InputEvent> InputAssembler::nextWhileStreaming(std::size_t available) {
    // While streaming the device listens for nothing but the stop run.
    for (std::size_t i = 0; i < available; ++i) {
        stopBytesSeen_ = bytes_[i].byte == kStopByte ? stopBytesSeen_ + 1 : 0;
        if (stopBytesSeen_ >= stopRun_) {
            const auto at = bytes_[i].at;
            consume(i + 1);
            setStreaming(false);
            return InputEvent{InputEventKind::StreamStop, {}, at};
        }
    }
    consume(available);
    return std::nullopt;
}

bool InputAssembler::alone() const {
    return bytes_.size() == 1 || bytes_[1].sent >= bytes_[0].at + syncGap_;
}

bool InputAssembler::quietAfter(std::size_t i, Microseconds span, Clock::time_point now) const {
    const auto quietUntil = bytes_[i].at + span;
    return now >= quietUntil && (i + 1 == bytes_.size() || bytes_[i + 1].sent >= quietUntil);
}

std::size_t InputAssembler::unbrokenRun(std::size_t available) const {
    // The start byte's company is settled by the sync gap; staleness counts from there on.
    std::size_t run = std::min<std::size_t>(available, 2);
    while (run < available && bytes_[run].sent < bytes_[run - 1].at + staleFrame_) {
        ++run;
    }
    return run;
}

std::optional<InputEvent> InputAssembler::nextCommand(Clock::time_point now,
                                                      std::size_t available) {
    // Anything that cannot start a request is line noise or leftover stop bytes.
    std::size_t skip = 0;
    while (skip < available && bytes_[skip].byte != kRequestStart) {
        ++skip;
    }
    consume(skip);
    available -= skip;
    if (available == 0) {
        return std::nullopt;
    }

    // What the bytes are follows from when they crossed the wire, not from when the server got
    // round to looking: woken late on a loaded machine, it may find the host's next write (a
    // sync sent again after a time-out) already there, though the line was quiet in between.
    if (alone()) {
        if (now < bytes_[0].at + syncGap_) {
            return std::nullopt;
        }
        const auto at = bytes_[0].at;
        consume(1);
        return InputEvent{InputEventKind::Sync, {}, at};
    }
    const std::size_t run = unbrokenRun(available);
    if (run == 1) {
        return std::nullopt;  // its company is still on the wire
    }

    std::vector<std::uint8_t> head;
    head.reserve(run);
    for (std::size_t i = 0; i < run; ++i) {
        head.push_back(bytes_[i].byte);
    }
    const FrameLayout layout = layoutOf_(head[1]);
    const HeaderCheck header = checkHeader(head, layout);
    if (header.state == HeaderState::Invalid) {
        consume(1);
        return InputEvent{InputEventKind::BadFrame, {}, now};
    }
    if (header.state == HeaderState::NeedMore || run < header.frameLength) {
        if (quietAfter(run - 1, staleFrame_, now)) {
            // The rest never came; give up the start byte and look again behind it.
            consume(1);
            return InputEvent{InputEventKind::BadFrame, {}, now};
        }
        return std::nullopt;
    }

    const auto at = bytes_[header.frameLength - 1].at;
    auto request = decodeFrame(std::span(head).first(header.frameLength), layout);
    consume(header.frameLength);
    if (!request) {
        return InputEvent{InputEventKind::BadFrame, {}, at};
    }
    return InputEvent{InputEventKind::Request, std::move(*request), at};
}

std::optional<Clock::time_point> InputAssembler::deadline(Clock::time_point now) const {
    if (bytes_.empty()) {
        return std::nullopt;
    }
    std::optional<Clock::time_point> wake;
    for (const auto& arrival : bytes_) {
        if (arrival.at > now) {
            wake = arrival.at;
            break;
        }
    }
    if (streaming_ || bytes_.front().at > now) {
        return wake;
    }
    // Called after next() has run dry, so the first byte is a start byte that waits for the
    // sync gap (nothing else went on the wire within it) or for its frame to go stale.
    if (alone()) {
        const auto gapEnds = bytes_.front().at + syncGap_;
        return wake ? std::min(*wake, gapEnds) : gapEnds;
    }
    const std::size_t run = unbrokenRun(availableCount(now));
    const auto staleAt = bytes_[run - 1].at + staleFrame_;
    if (run > 1 && (run == bytes_.size() || bytes_[run].sent >= staleAt)) {
        return wake ? std::min(*wake, staleAt) : staleAt;
    }
    return wake;
}

}  // namespace korvalin::sim
