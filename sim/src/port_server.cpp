/*
 * Runs a port as a loop: apply a wanted connection change, do one round of work under the mutex,
 * work out the next deadline, then sleep without the mutex. In a round, terminal bytes pass
 * through the assembler to the device, and its answers go through the fault injector into the
 * output queue, which is flushed last so that whatever is already due leaves in the same round.
 * Control calls alter the shared state under the mutex, and those that may move a deadline wake
 * the thread through an eventfd.
 */
#include "port_server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "korvalin_sim/answering_priority.h"

namespace korvalin::sim {

namespace {

// EndAsync with a block of 0 words sends only 5 stop bytes, the shortest run any host sends.
constexpr int kStopRun = 5;
// Paced streaming keeps this much ahead of the line so it never idles between points.
constexpr auto kStreamLookahead = std::chrono::milliseconds(5);
// Unpaced streaming tops the queue up in batches once it runs low.
constexpr std::size_t kUnpacedLowWater = 512;
constexpr int kUnpacedBatch = 64;
// and at most once per this pause, so that a fast reader does not keep the server busy.
constexpr auto kUnpacedRefillPause = std::chrono::microseconds(1000);
// Shortest sleep: deadlines closer than this are served together. It stays well below a
// character time, or every byte, sync and reply would be late by the difference. Paced output
// is handed to the terminal in ticks of a few characters; the host reads whole frames anyway.
constexpr auto kMinimumSleep = std::chrono::microseconds(100);
constexpr auto kOutputTick = std::chrono::microseconds(2000);
constexpr auto kConnectionTimeout = std::chrono::seconds(5);
constexpr std::size_t kChunk = 4096;

}  // namespace

PortServer::PortServer(const PortConfig& config, std::filesystem::path link)
    : com_(config.com),
      link_(std::move(link)),
      epoch_(Clock::now()),
      // Each member of the state is made in order, so the device sees the environment made.
      state_{.env{config, 0.0, std::mt19937(config.noiseSeed)},
             .device = makeDevice(state_.env),
             .assembler{[this](std::uint8_t command) { return state_.device->layoutOf(command); },
                        syncGapFor(config), config.timings.staleFrame, kStopRun}} {
    state_.output.setPacing(config.pacing.paced, config.baud);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        throw std::runtime_error("eventfd failed");
    }
}

PortServer::~PortServer() {
    // The thread must have ended before the descriptor is closed, since its loop polls and reads
    // it.
    stop();
    ::close(wakeFd_);
}

// Does nothing if the thread already runs. The terminal is opened here, before the thread exists,
// so a failure to open reaches the caller as an exception instead of being printed by the loop.
void PortServer::start() {
    if (thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (state_.wantConnected) {
            state_.pty.open(link_, state_.env.config.baud);
            state_.isConnected = true;
        }
    }
    stopRequested_ = false;
    thread_ = std::thread([this] { run(); });
}

void PortServer::stop() {
    if (thread_.joinable()) {
        // The flag is set before the wake so that the woken loop sees it. The join happens without
        // the mutex, because the thread needs it to finish its round. wantConnected is left alone,
        // so a later start() opens the terminal again if it was wanted.
        stopRequested_ = true;
        wake();
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    state_.pty.close();
    state_.pty.removeLink();
    state_.isConnected = false;
}

PortConfig PortServer::config() const {
    std::lock_guard lock(mutex_);
    return state_.env.config;
}

// Takes no lock: change() already holds the mutex, and locking it twice from one thread is not
// allowed.
void PortServer::anchorMotion() {
    state_.env.motionAnchor = deviceTime(Clock::now());
}

double PortServer::headPosition() const {
    std::lock_guard lock(mutex_);
    return state_.env.headAt(deviceTime(Clock::now()));
}

void PortServer::settingsChanged() {
    // Bytes already queued keep their due times; the new pacing counts from the next push.
    state_.output.setPacing(state_.env.config.pacing.paced, state_.env.config.baud);
    state_.assembler.setGaps(syncGapFor(state_.env.config), state_.env.config.timings.staleFrame);
}

void PortServer::setFaults(const Faults& faults) {
    {
        std::lock_guard lock(mutex_);
        state_.faults.set(faults);
    }
    wake();
}

Faults PortServer::faults() const {
    std::lock_guard lock(mutex_);
    return state_.faults.faults();
}

void PortServer::silenceFor(Milliseconds duration) {
    {
        std::lock_guard lock(mutex_);
        // Replaces the end of a running silence, so it can shorten one as well as extend it. It
        // does not set restartAfterSilence: by itself, this silence ends without telling the
        // device.
        state_.silentUntil = Clock::now() + duration;
    }
    wake();
}

void PortServer::setConnected(bool connected) {
    std::unique_lock lock(mutex_);
    state_.wantConnected = connected;
    if (!thread_.joinable()) {
        // applyConnection() locks the same mutex, so it has to be released first.
        lock.unlock();
        applyConnection();
        return;
    }
    lock.unlock();
    wake();
    lock.lock();
    // The thread makes the change and signals it. The wait gives up after five seconds and returns
    // without an error, so a caller who must know the outcome has to ask connected().
    connectionChanged_.wait_for(lock, kConnectionTimeout,
                                [this] { return state_.isConnected == state_.wantConnected; });
}

bool PortServer::connected() const {
    std::lock_guard lock(mutex_);
    return state_.isConnected;
}

void PortServer::applyConnection() {
    std::lock_guard lock(mutex_);
    if (state_.wantConnected == state_.isConnected) {
        return;
    }
    // Whatever was in flight belongs to the old connection. Without this, half a frame or an
    // unsent reply would carry over to the next host.
    state_.streaming = false;
    state_.assembler.setStreaming(false);
    state_.assembler.clear();
    state_.output.clear();
    state_.broken = false;
    if (state_.wantConnected) {
        state_.pty.open(link_, state_.env.config.baud);
    } else {
        state_.pty.hangUp();
    }
    // Set after the terminal calls: if open() throws, the two flags still differ and a later round
    // tries again.
    state_.isConnected = state_.wantConnected;
    connectionChanged_.notify_all();
}

// Field by field: the live counters are atomics, the snapshot plain numbers.
Counters PortServer::counters() const {
    // Each counter is read on its own, so a snapshot taken while the thread works may mix slightly
    // different moments.
    Counters c;
    for (std::size_t i = 0; i < c.framesByCommand.size(); ++i) {
        c.framesByCommand[i] = counters_.frames[i];
    }
    c.syncs = counters_.syncs;
    c.badFrames = counters_.badFrames;
    c.wrongBaud = counters_.wrongBaud;
    c.bytesStreamed = counters_.bytesStreamed;
    c.bytesSent = counters_.bytesSent;
    c.streamStops = counters_.streamStops;
    c.bytesUnheard = counters_.bytesUnheard;
    c.bytesHeard = counters_.bytesHeard;
    return c;
}

void PortServer::resetCounters() {
    for (auto& f : counters_.frames) {
        f = 0;
    }
    counters_.syncs = 0;
    counters_.badFrames = 0;
    counters_.wrongBaud = 0;
    counters_.bytesStreamed = 0;
    counters_.bytesSent = 0;
    counters_.streamStops = 0;
    counters_.bytesUnheard = 0;
    counters_.bytesHeard = 0;
}

void PortServer::wake() {
    const std::uint64_t one = 1;
    // An eventfd adds up what is written to it, so several wakes before the thread reads it end
    // one sleep. It is non-blocking, so a control call cannot hang here.
    [[maybe_unused]] auto ignored = ::write(wakeFd_, &one, sizeof one);
}

double PortServer::deviceTime(Clock::time_point at) const {
    // The device's time is seconds since this object was built; it runs on through stop() and
    // reconnects.
    return std::chrono::duration<double>(at - epoch_).count();
}

bool PortServer::hostBaudMatches() const {
    return state_.pty.hostBaud() == state_.env.config.baud;
}

void PortServer::run() {
    AnswerPromptly();
    while (!stopRequested_) {
        try {
            applyConnection();
        } catch (const std::exception& e) {
            // The loop carries on and sleeps; the connection is tried again when something next
            // wakes the thread.
            std::fprintf(stderr, "korvalin-sim: COM%d: %s\n", com_, e.what());
        }
        bool listen = false;
        bool wantWrite = false;
        std::optional<Clock::time_point> wakeAt;
        {
            std::lock_guard lock(mutex_);
            // One time serves the whole round, so that the work done and the next deadline agree
            // on what is already due.
            const auto now = Clock::now();
            listen = state_.pty.isOpen() && !state_.broken;
            if (listen) {
                wantWrite = serve(now);
            }
            wakeAt = nextWake(now);
        }
        // A control call that slips in between the unlock and the sleep is not missed: its write
        // leaves the eventfd readable, and the poll returns at once.
        sleepUntilActivity(listen, wantWrite, wakeAt);
    }
}

bool PortServer::serve(Clock::time_point now) {
    // Runs ahead of reading, so the device has restarted before it is asked anything new.
    if (state_.restartAfterSilence && !silent(now)) {
        state_.restartAfterSilence = false;
        state_.device->backFromSilence(deviceTime(now));
    }
    readInput(now);
    handleInput(now);
    feedStream(now);
    return flushOutput(now);
}

void PortServer::readInput(Clock::time_point now) {
    std::array<std::uint8_t, kChunk> buffer{};
    bool heardSomething = false;
    for (;;) {
        const long n = state_.pty.readSome(buffer.data(), buffer.size());
        if (n < 0) {
            std::fprintf(stderr, "korvalin-sim: COM%d: terminal failed; port stops serving\n",
                         com_);
            state_.broken = true;
            return;
        }
        if (n == 0) {
            break;
        }
        // Bytes written during a silence are still taken from the terminal, or the device would
        // find them waiting when it comes back.
        if (silent(now)) {
            counters_.bytesUnheard += static_cast<std::uint64_t>(n);
            continue;  // nobody is listening
        }
        heardSomething = true;
        counters_.bytesHeard += static_cast<std::uint64_t>(n);
        if (!state_.device->speaksProtocol()) {
            continue;
        }
        const auto character = characterTime(state_.env.config.baud);
        for (long i = 0; i < n; ++i) {
            // Paced, a byte has arrived only once its bits have crossed the wire.
            Clock::time_point sent = now;
            Clock::time_point arrived = now;
            if (state_.output.paced()) {
                // Bytes read together are spread out again. With a character time of 100 us, two
                // bytes read at 0 are sent at 0 and 100 and arrive at 100 and 200. The line time
                // carries over to the next read, so a later chunk queues up behind this one.
                sent = std::max(state_.rxLineFree, now);
                state_.rxLineFree = sent + character;
                arrived = state_.rxLineFree;
            }
            state_.assembler.push(buffer[static_cast<std::size_t>(i)], sent, arrived);
        }
    }
    // One burst answers everything read in this round, however many bytes that was.
    if (heardSomething && !state_.device->speaksProtocol()) {
        send(state_.device->answerBurst(deviceTime(now)), Outgoing::Raw, answerTime(now));
    }
}

void PortServer::handleInput(Clock::time_point now) {
    while (auto event = state_.assembler.next(now)) {
        switch (event->kind) {
            case InputEventKind::Sync:
                ++counters_.syncs;
                // Asked again per event, because a request handled earlier in this loop may have
                // begun a silence. The event is counted all the same.
                if (silent(now)) {
                    break;
                }
                if (!hostBaudMatches()) {
                    ++counters_.wrongBaud;
                } else if (state_.device->answersSync()) {
                    // Timed from the arrival of the byte, not from now, so a late wake of the
                    // thread does not add to the latency.
                    send({kAcknowledge}, Outgoing::SyncAnswer, answerTime(event->at));
                }
                break;
            case InputEventKind::Request:
                ++counters_.frames[event->request.command];
                if (!silent(now)) {
                    handleRequest(*event);
                }
                break;
            case InputEventKind::BadFrame:
                ++counters_.badFrames;
                break;
            case InputEventKind::StreamStop:
                ++counters_.streamStops;
                stopStreaming();
                break;
        }
    }
}

void PortServer::handleRequest(const InputEvent& event) {
    // A host at another baud rate gets no answer; the request has been counted as a frame and is
    // now counted as wrong baud too.
    if (!hostBaudMatches()) {
        ++counters_.wrongBaud;
        return;
    }
    applyAnswer(state_.device->answer(event.request, deviceTime(event.at)), event.at);
}

void PortServer::applyAnswer(Answer answer, Clock::time_point at) {
    const auto leaves = answerTime(at);
    // The answer is queued before streaming is switched on, so it goes out ahead of the first
    // point. Both use the same leaving time.
    if (!answer.bytes.empty()) {
        send(std::move(answer.bytes),
             answer.kind == Answer::Kind::Reply ? Outgoing::Reply : Outgoing::Acknowledge, leaves);
    }
    if (answer.startsStreaming) {
        state_.streaming = true;
        state_.streamFrom = leaves;
        state_.assembler.setStreaming(true);
    }
    if (answer.silence.count() > 0) {
        // Drops queued stream bytes but not the answer just sent, which still goes out during the
        // silence. The max below keeps a longer silence that is already running.
        stopStreaming();
        state_.silentUntil = std::max(state_.silentUntil, at + answer.silence);
        state_.restartAfterSilence = true;
    }
}

Clock::time_point PortServer::answerTime(Clock::time_point received) const {
    return received + state_.env.config.pacing.latency + state_.faults.faults().slowAnswers;
}

void PortServer::stopStreaming() {
    state_.streaming = false;
    state_.assembler.setStreaming(false);
    state_.output.dropStreamed();
}

void PortServer::feedStream(Clock::time_point now) {
    if (!state_.streaming || silent(now)) {
        return;
    }
    if (state_.output.paced()) {
        // Each point is measured when its first byte goes on the wire.
        while (state_.output.lineFree() < now + kStreamLookahead) {
            // Normally the moment the line falls free. After an idle spell that lies in the past,
            // so now takes over, and right after a start command streamFrom holds the first point
            // back until the answer may leave.
            const auto at = std::max({state_.output.lineFree(), now, state_.streamFrom});
            Bytes unit;
            state_.device->appendStreamUnit(deviceTime(at), unit);
            send(std::move(unit), Outgoing::StreamUnit, at);
        }
        return;
    }
    if (state_.output.size() >= kUnpacedLowWater) {
        return;
    }
    // All units of a batch share this one time, as an unpaced line has no transmission times to
    // measure at.
    const auto at = std::max(now, state_.streamFrom);
    for (int i = 0; i < kUnpacedBatch; ++i) {
        Bytes unit;
        state_.device->appendStreamUnit(deviceTime(at), unit);
        send(std::move(unit), Outgoing::StreamUnit, at);
    }
}

void PortServer::send(Bytes bytes, Outgoing what, Clock::time_point notBefore) {
    // Faults come first, so the queue paces and counts the bytes as they will really go out.
    state_.faults.apply(bytes, what);
    state_.output.push(bytes, notBefore, what == Outgoing::StreamUnit);
}

bool PortServer::flushOutput(Clock::time_point now) {
    std::array<std::uint8_t, kChunk> buffer{};
    for (;;) {
        const std::size_t n = state_.output.due(now, buffer.data(), buffer.size());
        if (n == 0) {
            return false;
        }
        const long written = state_.pty.writeSome(buffer.data(), n);
        if (written < 0) {
            state_.broken = true;
            return false;
        }
        const auto count = static_cast<std::size_t>(written);
        // Removes just what the terminal took; the rest stays at the front for the next try.
        // consume() reports how many of these were stream bytes.
        counters_.bytesStreamed += state_.output.consume(count);
        counters_.bytesSent += count;
        if (count < n) {
            return true;  // the terminal is full: wait until the host reads
        }
    }
}

// Returns the earliest moment at which there is work without new input. Nothing means sleeping
// without a timeout, until a descriptor becomes ready.
std::optional<Clock::time_point> PortServer::nextWake(Clock::time_point now) const {
    std::optional<Clock::time_point> wake;
    const auto consider = [&wake](std::optional<Clock::time_point> at) {
        if (at && (!wake || *at < *wake)) {
            wake = at;
        }
    };
    if (!state_.pty.isOpen() || state_.broken) {
        return std::nullopt;
    }
    consider(state_.assembler.deadline(now));
    // Bytes already due are left out: after a flush they remain because the terminal is full, and
    // a deadline in the past would make the loop spin. Room in the terminal wakes the thread
    // instead.
    if (auto due = state_.output.nextDue(); due && *due > now) {
        // A reply that ends before the next tick is handed over as it ends: the host waits for
        // it whole, and a tick more per transaction would cost polled hosts a third of the line.
        consider(std::max(*due, std::min(now + kOutputTick, state_.output.lineFree())));
    }
    if (silent(now)) {
        consider(state_.silentUntil);
    }
    if (state_.streaming && state_.output.paced()) {
        // With the line free in 12 ms, the refill comes in 7 ms. With it free in 5.5 ms, the tick
        // sets the wake to 2 ms instead of 0.5 ms, still well before the line runs dry.
        consider(std::max(state_.output.lineFree() - kStreamLookahead, now + kOutputTick));
    } else if (state_.streaming && state_.output.size() < kUnpacedLowWater) {
        consider(std::max(now + kUnpacedRefillPause, state_.streamFrom));
    }
    return wake;
}

void PortServer::sleepUntilActivity(bool listen, bool wantWrite,
                                    std::optional<Clock::time_point> wakeAt) {
    // Everything starts at zero, so if the poll fails, for instance on a signal, no descriptor
    // looks ready and the loop simply goes round again.
    std::array<pollfd, 3> fds{};
    fds[0] = {wakeFd_, POLLIN, 0};
    nfds_t count = 1;
    int closeWatch = -1;
    if (listen) {
        int fd = -1;
        {
            // Locked just to fetch the descriptors; holding the mutex through the sleep would
            // block every control call.
            std::lock_guard lock(mutex_);
            fd = state_.pty.fd();
            closeWatch = state_.pty.closeWatch();
        }
        // Room for output is asked about just when some is waiting. A terminal with space is
        // writable all the time and would end each sleep at once.
        fds[1] = {fd, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
        fds[2] = {closeWatch, POLLIN, 0};
        count = closeWatch >= 0 ? 3 : 2;
    }
    timespec timeout{};
    timespec* timeoutPointer = nullptr;
    if (wakeAt) {
        // A deadline that has passed also becomes the minimum sleep, so the timeout is never
        // negative.
        auto wait = std::max<Clock::duration>(*wakeAt - Clock::now(), kMinimumSleep);
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
        timeout.tv_sec = seconds.count();
        timeout.tv_nsec =
            std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds).count();
        timeoutPointer = &timeout;
    }
    ::ppoll(fds.data(), count, timeoutPointer, nullptr);
    if (fds[0].revents & POLLIN) {
        // Reading resets the eventfd to zero; left unread, it would end every later poll
        // immediately.
        std::uint64_t value = 0;
        [[maybe_unused]] auto ignored = ::read(wakeFd_, &value, sizeof value);
    }
    if (count == 3 && (fds[2].revents & POLLIN)) {
        std::lock_guard lock(mutex_);
        // The mutex was free during the sleep, so the close is passed on only if the terminal
        // still watches the descriptor that was polled.
        if (state_.pty.closeWatch() == closeWatch) {
            state_.pty.hostClosed();
        }
    }
}

}  // namespace korvalin::sim
