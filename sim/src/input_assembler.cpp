#include "input_assembler.h"

#include <utility>
#include <vector>

namespace korvalin::sim {

InputAssembler::InputAssembler(LayoutOf layoutOf, Microseconds syncGap, Milliseconds staleFrame,
                               int stopRun)
    : layoutOf_(std::move(layoutOf)),
      syncGap_(syncGap),
      staleFrame_(staleFrame),
      stopRun_(stopRun) {}

void InputAssembler::push(std::uint8_t byte, Clock::time_point arrived) {
    bytes_.push_back({byte, arrived});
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

    const bool morePending = bytes_.size() > available;
    if (available == 1) {
        if (!morePending && now >= bytes_[0].at + syncGap_) {
            const auto at = bytes_[0].at;
            consume(1);
            return InputEvent{InputEventKind::Sync, {}, at};
        }
        return std::nullopt;
    }

    std::vector<std::uint8_t> head;
    head.reserve(available);
    for (std::size_t i = 0; i < available; ++i) {
        head.push_back(bytes_[i].byte);
    }
    const FrameLayout layout = layoutOf_(head[1]);
    const HeaderCheck header = checkHeader(head, layout);
    if (header.state == HeaderState::Invalid) {
        consume(1);
        return InputEvent{InputEventKind::BadFrame, {}, now};
    }
    if (header.state == HeaderState::NeedMore || available < header.frameLength) {
        if (!morePending && now >= bytes_[available - 1].at + staleFrame_) {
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
    // Called after next() has run dry: either bytes are still on the wire, or an unfinished
    // start waits for the gap that decides what it is.
    for (const auto& arrival : bytes_) {
        if (arrival.at > now) {
            return arrival.at;
        }
    }
    if (streaming_) {
        return std::nullopt;
    }
    if (bytes_.size() == 1) {
        return bytes_.front().at + syncGap_;
    }
    return bytes_.back().at + staleFrame_;
}

}  // namespace korvalin::sim
