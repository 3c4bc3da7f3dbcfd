/*
 * Decides from the full history of host bytes, with the times each was sent and arrived, which
 * event must come next. A cursor marks the first undecided byte, and next looks no further than
 * the bytes arrived by now. While streaming it counts a run of stop bytes; otherwise it finds a
 * start byte and settles whether that is a sync, a request or a broken frame. Bytes must be pushed
 * in order of arrival.
 */
#include "assembler_model.h"

#include <algorithm>
#include <utility>

namespace korvalin::testing_support {

using namespace korvalin::sim;

namespace {

// Start byte and command, then the data length repeated to the header's end: twice in a standard
// frame, six times in a block start.
std::size_t headerBytes(FrameLayout layout) {
    return layout == FrameLayout::Standard ? 4 : 8;
}

// The last two bytes hold the 16-bit sum of the bytes before them, low byte first: a sum of 0x0123
// ends the frame as 23 01.
bool summedRight(const Bytes& bytes, std::size_t begin, std::size_t end) {
    unsigned sum = 0;
    for (std::size_t i = begin; i < end - 2; ++i) {
        sum += bytes[i];
    }
    return (sum & 0xFFFFu) == (bytes[end - 2] | (static_cast<unsigned>(bytes[end - 1]) << 8u));
}

}  // namespace

AssemblerModel::AssemblerModel(InputAssembler::LayoutOf layoutOf, Microseconds syncGap,
                               Milliseconds staleFrame, int stopRun)
    : layoutOf_(std::move(layoutOf)),
      syncGap_(syncGap),
      staleFrame_(staleFrame),
      stopRun_(stopRun) {}

void AssemblerModel::push(std::uint8_t byte, Clock::time_point sent, Clock::time_point arrived) {
    bytes_.push_back(byte);
    arrivals_.push_back(arrived);
    sendings_.push_back(sent);
}

void AssemblerModel::setStreaming(bool on) {
    streaming_ = on;
    run_ = 0;
}

void AssemblerModel::setGaps(Microseconds syncGap, Milliseconds staleFrame) {
    syncGap_ = syncGap;
    staleFrame_ = staleFrame;
}

void AssemblerModel::clear() {
    // Also drops bytes still on their way; the history itself stays, so indices in earlier events
    // keep their meaning.
    cursor_ = bytes_.size();
    run_ = 0;
}

std::size_t AssemblerModel::arrivedEnd(Clock::time_point now) const {
    std::size_t end = cursor_;
    while (end < bytes_.size() && arrivals_[end] <= now) {
        ++end;
    }
    return end;
}

std::size_t AssemblerModel::heldArrived(Clock::time_point now) const {
    return arrivedEnd(now) - cursor_;
}

ModelEvent AssemblerModel::take(InputEventKind kind, std::size_t begin, std::size_t end,
                                Clock::time_point at) {
    cursor_ = end;
    return {kind, begin, end, at};
}

std::optional<ModelEvent> AssemblerModel::next(Clock::time_point now) {
    const std::size_t end = arrivedEnd(now);
    return streaming_ ? nextStreaming(end) : nextCommand(now, end);
}

std::optional<ModelEvent> AssemblerModel::nextStreaming(std::size_t end) {
    for (std::size_t i = cursor_; i < end; ++i) {
        // The run outlives the call, so a stop sequence may arrive in pieces; any other byte
        // starts the count again.
        run_ = bytes_[i] == kStopByte ? run_ + 1 : 0;
        if (run_ >= stopRun_) {
            setStreaming(false);
            return take(InputEventKind::StreamStop, i + 1 - static_cast<std::size_t>(stopRun_),
                        i + 1, arrivals_[i]);
        }
    }
    cursor_ = end;
    return std::nullopt;
}

std::optional<ModelEvent> AssemblerModel::nextCommand(Clock::time_point now, std::size_t end) {
    while (cursor_ < end && bytes_[cursor_] != kRequestStart) {
        ++cursor_;
    }
    const std::size_t p = cursor_;
    if (p == end) {
        return std::nullopt;
    }
    // Decided by when the bytes crossed the wire, however late the server looks: byte i is
    // followed by `span` of quiet once that long has passed since it arrived and the next byte,
    // if any, went on the wire later still.
    const auto quietAfter = [&](std::size_t i, Microseconds span) {
        const auto quietUntil = arrivals_[i] + span;
        return now >= quietUntil && (i + 1 == bytes_.size() || sendings_[i + 1] >= quietUntil);
    };
    if (quietAfter(p, syncGap_)) {
        return take(InputEventKind::Sync, p, p + 1, arrivals_[p]);
    }
    // Either the pause that makes a sync may still complete, or the second byte, which picks the
    // layout, has yet to arrive.
    const bool alone = p + 1 == bytes_.size() || sendings_[p + 1] >= arrivals_[p] + syncGap_;
    if (alone || end == p + 1) {
        return std::nullopt;
    }
    // The frame so far: the start byte, the byte that kept it from being a sync, then each
    // arrived byte sent before the one ahead of it had been followed by a stale pause.
    std::size_t runEnd = p + 2;
    while (runEnd < end && sendings_[runEnd] < arrivals_[runEnd - 1] + staleFrame_) {
        ++runEnd;
    }
    const std::size_t run = runEnd - p;
    const std::size_t header = headerBytes(layoutOf_(bytes_[p + 1]));
    for (std::size_t i = 3; i < std::min(run, header); ++i) {
        if (bytes_[p + i] != bytes_[p + 2]) {
            // Gives up the start byte alone, so a frame beginning among the following bytes is
            // still found.
            return take(InputEventKind::BadFrame, p, p + 1, now);
        }
    }
    // Zero until the header is whole; then a standard frame with 3 data bytes takes 4 + 3 + 2 = 9.
    const std::size_t length = run < header ? 0 : header + bytes_[p + 2] + 2;
    if (run < header || run < length) {
        if (quietAfter(runEnd - 1, staleFrame_)) {
            return take(InputEventKind::BadFrame, p, p + 1, now);
        }
        return std::nullopt;
    }
    // A wrong sum uses up the whole frame, unlike the breaks above.
    const auto kind =
        summedRight(bytes_, p, p + length) ? InputEventKind::Request : InputEventKind::BadFrame;
    return take(kind, p, p + length, arrivals_[p + length - 1]);
}

}  // namespace korvalin::testing_support
