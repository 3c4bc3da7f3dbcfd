#include "port_server.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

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
      env_{config, 0.0, std::mt19937(config.noiseSeed)},
      device_(makeDevice(env_)),
      assembler_([this](std::uint8_t command) { return device_->layoutOf(command); },
                 syncGapFor(config), config.timings.staleFrame, kStopRun) {
    output_.setPacing(config.pacing.paced, config.baud);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        throw std::runtime_error("eventfd failed");
    }
}

PortServer::~PortServer() {
    stop();
    ::close(wakeFd_);
}

void PortServer::start() {
    if (thread_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (wantConnected_) {
            pty_.open(link_, env_.config.baud);
            isConnected_ = true;
        }
    }
    stopRequested_ = false;
    thread_ = std::thread([this] { run(); });
}

void PortServer::stop() {
    if (thread_.joinable()) {
        stopRequested_ = true;
        wake();
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    pty_.close();
    pty_.removeLink();
    isConnected_ = false;
}

PortConfig PortServer::config() const {
    std::lock_guard lock(mutex_);
    return env_.config;
}

void PortServer::anchorMotion() {
    env_.motionAnchor = deviceTime(Clock::now());
}

double PortServer::headPosition() const {
    std::lock_guard lock(mutex_);
    return env_.headAt(deviceTime(Clock::now()));
}

void PortServer::settingsChanged() {
    output_.setPacing(env_.config.pacing.paced, env_.config.baud);
    assembler_.setGaps(syncGapFor(env_.config), env_.config.timings.staleFrame);
}

void PortServer::setFaults(const Faults& faults) {
    {
        std::lock_guard lock(mutex_);
        faults_.set(faults);
    }
    wake();
}

Faults PortServer::faults() const {
    std::lock_guard lock(mutex_);
    return faults_.faults();
}

void PortServer::silenceFor(Milliseconds duration) {
    {
        std::lock_guard lock(mutex_);
        silentUntil_ = Clock::now() + duration;
    }
    wake();
}

void PortServer::setConnected(bool connected) {
    std::unique_lock lock(mutex_);
    wantConnected_ = connected;
    if (!thread_.joinable()) {
        lock.unlock();
        applyConnection();
        return;
    }
    lock.unlock();
    wake();
    lock.lock();
    connectionChanged_.wait_for(lock, kConnectionTimeout,
                                [this] { return isConnected_ == wantConnected_; });
}

bool PortServer::connected() const {
    std::lock_guard lock(mutex_);
    return isConnected_;
}

void PortServer::applyConnection() {
    std::lock_guard lock(mutex_);
    if (wantConnected_ == isConnected_) {
        return;
    }
    streaming_ = false;
    assembler_.setStreaming(false);
    assembler_.clear();
    output_.clear();
    broken_ = false;
    if (wantConnected_) {
        pty_.open(link_, env_.config.baud);
    } else {
        pty_.hangUp();
    }
    isConnected_ = wantConnected_;
    connectionChanged_.notify_all();
}

// Field by field: the live counters are atomics, the snapshot plain numbers.
Counters PortServer::counters() const {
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
}

void PortServer::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto ignored = ::write(wakeFd_, &one, sizeof one);
}

double PortServer::deviceTime(Clock::time_point at) const {
    return std::chrono::duration<double>(at - epoch_).count();
}

bool PortServer::hostBaudMatches() const {
    return pty_.hostBaud() == env_.config.baud;
}

void PortServer::run() {
    while (!stopRequested_) {
        try {
            applyConnection();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "korvalin-sim: COM%d: %s\n", com_, e.what());
        }
        bool listen = false;
        bool wantWrite = false;
        std::optional<Clock::time_point> wakeAt;
        {
            std::lock_guard lock(mutex_);
            const auto now = Clock::now();
            listen = pty_.isOpen() && !broken_;
            if (listen) {
                wantWrite = serve(now);
            }
            wakeAt = nextWake(now);
        }
        sleepUntilActivity(listen, wantWrite, wakeAt);
    }
}

bool PortServer::serve(Clock::time_point now) {
    if (restartAfterSilence_ && !silent(now)) {
        restartAfterSilence_ = false;
        device_->backFromSilence(deviceTime(now));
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
        const long n = pty_.readSome(buffer.data(), buffer.size());
        if (n < 0) {
            std::fprintf(stderr, "korvalin-sim: COM%d: terminal failed; port stops serving\n",
                         com_);
            broken_ = true;
            return;
        }
        if (n == 0) {
            break;
        }
        if (silent(now)) {
            continue;  // nobody is listening
        }
        heardSomething = true;
        if (!device_->speaksProtocol()) {
            continue;
        }
        const auto character = characterTime(env_.config.baud);
        for (long i = 0; i < n; ++i) {
            // Paced, a byte has arrived only once its bits have crossed the wire.
            Clock::time_point arrived = now;
            if (output_.paced()) {
                rxLineFree_ = std::max(rxLineFree_, now) + character;
                arrived = rxLineFree_;
            }
            assembler_.push(buffer[static_cast<std::size_t>(i)], arrived);
        }
    }
    if (heardSomething && !device_->speaksProtocol()) {
        send(device_->answerBurst(deviceTime(now)), Outgoing::Raw, answerTime(now));
    }
}

void PortServer::handleInput(Clock::time_point now) {
    while (auto event = assembler_.next(now)) {
        switch (event->kind) {
            case InputEventKind::Sync:
                ++counters_.syncs;
                if (silent(now)) {
                    break;
                }
                if (!hostBaudMatches()) {
                    ++counters_.wrongBaud;
                } else if (device_->answersSync()) {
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
    if (!hostBaudMatches()) {
        ++counters_.wrongBaud;
        return;
    }
    applyAnswer(device_->answer(event.request, deviceTime(event.at)), event.at);
}

void PortServer::applyAnswer(Answer answer, Clock::time_point at) {
    const auto leaves = answerTime(at);
    if (!answer.bytes.empty()) {
        send(std::move(answer.bytes),
             answer.kind == Answer::Kind::Reply ? Outgoing::Reply : Outgoing::Acknowledge, leaves);
    }
    if (answer.startsStreaming) {
        streaming_ = true;
        streamFrom_ = leaves;
        assembler_.setStreaming(true);
    }
    if (answer.silence.count() > 0) {
        stopStreaming();
        silentUntil_ = std::max(silentUntil_, at + answer.silence);
        restartAfterSilence_ = true;
    }
}

Clock::time_point PortServer::answerTime(Clock::time_point received) const {
    return received + env_.config.pacing.latency + faults_.faults().slowAnswers;
}

void PortServer::stopStreaming() {
    streaming_ = false;
    assembler_.setStreaming(false);
    output_.dropStreamed();
}

void PortServer::feedStream(Clock::time_point now) {
    if (!streaming_ || silent(now)) {
        return;
    }
    if (output_.paced()) {
        // Each point is measured when its first byte goes on the wire.
        while (output_.lineFree() < now + kStreamLookahead) {
            const auto at = std::max({output_.lineFree(), now, streamFrom_});
            Bytes unit;
            device_->appendStreamUnit(deviceTime(at), unit);
            send(std::move(unit), Outgoing::StreamUnit, at);
        }
        return;
    }
    if (output_.size() >= kUnpacedLowWater) {
        return;
    }
    const auto at = std::max(now, streamFrom_);
    for (int i = 0; i < kUnpacedBatch; ++i) {
        Bytes unit;
        device_->appendStreamUnit(deviceTime(at), unit);
        send(std::move(unit), Outgoing::StreamUnit, at);
    }
}

void PortServer::send(Bytes bytes, Outgoing what, Clock::time_point notBefore) {
    faults_.apply(bytes, what);
    output_.push(bytes, notBefore, what == Outgoing::StreamUnit);
}

bool PortServer::flushOutput(Clock::time_point now) {
    std::array<std::uint8_t, kChunk> buffer{};
    for (;;) {
        const std::size_t n = output_.due(now, buffer.data(), buffer.size());
        if (n == 0) {
            return false;
        }
        const long written = pty_.writeSome(buffer.data(), n);
        if (written < 0) {
            broken_ = true;
            return false;
        }
        const auto count = static_cast<std::size_t>(written);
        counters_.bytesStreamed += output_.consume(count);
        counters_.bytesSent += count;
        if (count < n) {
            return true;  // the terminal is full: wait until the host reads
        }
    }
}

std::optional<Clock::time_point> PortServer::nextWake(Clock::time_point now) const {
    std::optional<Clock::time_point> wake;
    const auto consider = [&wake](std::optional<Clock::time_point> at) {
        if (at && (!wake || *at < *wake)) {
            wake = at;
        }
    };
    if (!pty_.isOpen() || broken_) {
        return std::nullopt;
    }
    consider(assembler_.deadline(now));
    if (auto due = output_.nextDue(); due && *due > now) {
        // A reply that ends before the next tick is handed over as it ends: the host waits for
        // it whole, and a tick more per transaction would cost polled hosts a third of the line.
        consider(std::max(*due, std::min(now + kOutputTick, output_.lineFree())));
    }
    if (silent(now)) {
        consider(silentUntil_);
    }
    if (streaming_ && output_.paced()) {
        consider(std::max(output_.lineFree() - kStreamLookahead, now + kOutputTick));
    } else if (streaming_ && output_.size() < kUnpacedLowWater) {
        consider(std::max(now + kUnpacedRefillPause, streamFrom_));
    }
    return wake;
}

void PortServer::sleepUntilActivity(bool listen, bool wantWrite,
                                    std::optional<Clock::time_point> wakeAt) {
    std::array<pollfd, 3> fds{};
    fds[0] = {wakeFd_, POLLIN, 0};
    nfds_t count = 1;
    int closeWatch = -1;
    if (listen) {
        int fd = -1;
        {
            std::lock_guard lock(mutex_);
            fd = pty_.fd();
            closeWatch = pty_.closeWatch();
        }
        fds[1] = {fd, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
        fds[2] = {closeWatch, POLLIN, 0};
        count = closeWatch >= 0 ? 3 : 2;
    }
    timespec timeout{};
    timespec* timeoutPointer = nullptr;
    if (wakeAt) {
        auto wait = std::max<Clock::duration>(*wakeAt - Clock::now(), kMinimumSleep);
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait);
        timeout.tv_sec = seconds.count();
        timeout.tv_nsec =
            std::chrono::duration_cast<std::chrono::nanoseconds>(wait - seconds).count();
        timeoutPointer = &timeout;
    }
    ::ppoll(fds.data(), count, timeoutPointer, nullptr);
    if (fds[0].revents & POLLIN) {
        std::uint64_t value = 0;
        [[maybe_unused]] auto ignored = ::read(wakeFd_, &value, sizeof value);
    }
    if (count == 3 && (fds[2].revents & POLLIN)) {
        std::lock_guard lock(mutex_);
        if (pty_.closeWatch() == closeWatch) {
            pty_.hostClosed();
        }
    }
}

}  // namespace korvalin::sim
