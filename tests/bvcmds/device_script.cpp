/*
 * Plays the far end of a serial line from a background thread. Bytes to send gather in outbox_,
 * and one poll loop writes them out, reads what the library sends and releases the next chunk for
 * each read. The constructor fills outbox_ before it starts the thread; from then on the thread
 * alone touches outbox_, sent_ and nextChunk_, so they need no lock. The destructor ends the loop
 * through an eventfd.
 */
#include "device_script.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "korvalin_sim/answering_priority.h"

namespace korvalin::testing_support {
namespace {

constexpr std::size_t kEndlessRefill = 512;

}  // namespace

// Replies to sync bytes are not included, since they depend on what the library writes.
Bytes DeviceScript::stream(std::size_t extra) const {
    Bytes all;
    for (const Bytes& chunk : chunks) {
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
    if (tail == Tail::Endless) {
        all.insert(all.end(), extra, fill);
    }
    return all;
}

ScriptPlayer::ScriptPlayer(int masterFd, DeviceScript script, bool upFront)
    : master_(masterFd), stop_(eventfd(0, EFD_CLOEXEC)), script_(std::move(script)) {
    if (stop_ < 0) {
        throw std::runtime_error("eventfd failed");
    }
    const std::size_t firstBatch = upFront ? script_.chunks.size() : 1;
    for (; nextChunk_ < std::min(firstBatch, script_.chunks.size()); ++nextChunk_) {
        const Bytes& chunk = script_.chunks[nextChunk_];
        outbox_.insert(outbox_.end(), chunk.begin(), chunk.end());
    }
    // An endless tail with nothing before it is on the line before the call starts: the call's
    // first read then never waits for this thread to be scheduled, however loaded the machine.
    if (script_.tail == Tail::Endless && script_.chunks.empty()) {
        outbox_.assign(kEndlessRefill, script_.fill);
        writePending();
    }
    thread_ = std::thread([this] { play(); });
}

// The join must come before the close, or the thread could poll a closed descriptor. The master
// descriptor is left open for its owner.
ScriptPlayer::~ScriptPlayer() {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(stop_, &one, sizeof one);
    thread_.join();
    close(stop_);
}

void ScriptPlayer::play() {
    sim::AnswerPromptly();
    while (true) {
        const bool chunksDone = nextChunk_ == script_.chunks.size();
        // Refilling only once everything is sent keeps outbox_ from growing without end.
        if (sent_ == outbox_.size() && chunksDone && script_.tail == Tail::Endless) {
            outbox_.assign(kEndlessRefill, script_.fill);
            sent_ = 0;
        }
        // POLLOUT is requested only while bytes wait; otherwise poll would return at once every
        // time and the loop would spin.
        const bool wantWrite = sent_ < outbox_.size();
        pollfd fds[2] = {{stop_, POLLIN, 0},
                         {master_, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        if ((fds[0].revents & POLLIN) != 0) {
            return;
        }
        if ((fds[1].revents & POLLIN) != 0) {
            uint8_t buffer[512];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n > 0) {
                heard(buffer, static_cast<std::size_t>(n));
            }
        }
        if ((fds[1].revents & POLLOUT) != 0 && !writePending()) {
            return;
        }
        // A hang-up with input still readable is left for a later round, so the last bytes are
        // heard.
        if ((fds[1].revents & (POLLHUP | POLLERR)) != 0 && (fds[1].revents & POLLIN) == 0) {
            return;
        }
    }
}

void ScriptPlayer::heard(const uint8_t* bytes, std::size_t count) {
    if (nextChunk_ < script_.chunks.size()) {
        const Bytes& chunk = script_.chunks[nextChunk_++];
        outbox_.insert(outbox_.end(), chunk.begin(), chunk.end());
        return;
    }
    if (script_.tail == Tail::AnswerSyncs && count == 1 && bytes[0] == 0x80) {
        outbox_.push_back(0x90);
    }
}

// A full line or an interrupted write leaves sent_ alone and is retried after the next poll.
bool ScriptPlayer::writePending() {
    const ssize_t n = write(master_, outbox_.data() + sent_, outbox_.size() - sent_);
    if (n > 0) {
        sent_ += static_cast<std::size_t>(n);
    }
    return n > 0 || errno == EAGAIN || errno == EINTR;
}

}  // namespace korvalin::testing_support
