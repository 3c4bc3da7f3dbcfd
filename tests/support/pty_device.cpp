/*
 * Opens a pseudo-terminal and publishes the path of its slave side through BVCMDS_PORTS, while the
 * test reads and writes the master side. ScriptedDevice runs receive and send in turn on its own
 * thread, so a test can make a blocking library call meanwhile. It keeps a reference to the
 * PtyDevice, which must outlive it.
 */
#include "pty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "korvalin_sim/answering_priority.h"

namespace korvalin::testing_support {

Bytes withChecksum(Bytes bytes) {
    unsigned sum = 0;
    for (uint8_t b : bytes) {
        sum += b;
    }
    // The sum goes out as 16 bits, low byte first: reply({0x20}) adds up to 0x105 and ends in 05
    // 01.
    bytes.push_back(static_cast<uint8_t>(sum & 0xFF));
    bytes.push_back(static_cast<uint8_t>((sum >> 8) & 0xFF));
    return bytes;
}

Bytes reply(std::initializer_list<uint8_t> data) {
    Bytes bytes = {0x90, 0x51, 0x02, 0x02};
    bytes.insert(bytes.end(), data.begin(), data.end());
    return withChecksum(bytes);
}

void mapPorts(const std::string& map) {
    setenv("BVCMDS_PORTS", map.c_str(), 1);
}

PtyDevice::PtyDevice() {
    char name[128] = {};
    if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        throw std::runtime_error("openpty failed");
    }
    path_ = name;
    // With a blocking master, a write to a full queue could hang; send and receive wait in poll
    // instead, where their time limits apply.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyDevice::~PtyDevice() {
    if (master_ >= 0) {
        close(master_);
    }
    close(slave_);
}

void PtyDevice::mapAs(int port) const {
    mapPorts(std::to_string(port) + "=" + path_);
}

void PtyDevice::send(const Bytes& bytes) const {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // The library's input queue is full: wait for it to read, but not for ever.
        pollfd p{master_, POLLOUT, 0};
        // Only a full queue is worth waiting for. The two seconds start afresh after each wait
        // that succeeds; on giving up, the rest of the bytes is dropped without an error.
        if (n == 0 || errno != EAGAIN || poll(&p, 1, 2000) <= 0) {
            return;
        }
    }
}

void PtyDevice::queue(const Bytes& bytes) const {
    send(bytes);
    // The line discipline hands bytes on asynchronously: wait until the library could read
    // them, so a reply queued before a call is there when the call reads.
    pollfd p{slave_, POLLIN, 0};
    // With nothing sent, the poll could wait out its full second for no reason.
    if (!bytes.empty()) {
        poll(&p, 1, 1000);
    }
}

Bytes PtyDevice::receive(std::size_t count, std::chrono::milliseconds timeout) const {
    Bytes got;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (got.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so less than one millisecond left counts as time up.
        if (left.count() <= 0) {
            break;
        }
        pollfd p{master_, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        uint8_t buffer[512];
        // Never reads past count, so bytes beyond it stay queued for the next call, such as the
        // next script step.
        const std::size_t want = std::min(sizeof buffer, count - got.size());
        const ssize_t n = read(master_, buffer, want);
        if (n > 0) {
            got.insert(got.end(), buffer, buffer + n);
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            break;
        }
    }
    return got;
}

Bytes PtyDevice::drain(std::chrono::milliseconds quiet) const {
    Bytes all;
    while (true) {
        // The line counts as quiet once a whole window brings nothing. With 50 ms, a byte at 30 ms
        // is returned at 50 ms, and the empty window after it ends the loop at 100 ms.
        const Bytes more = receive(4096, quiet);
        if (more.empty()) {
            return all;
        }
        all.insert(all.end(), more.begin(), more.end());
    }
}

void PtyDevice::hangUp() {
    close(master_);
    master_ = -1;
}

ScriptedDevice::ScriptedDevice(const PtyDevice& device, std::vector<Step> script) {
    thread_ = std::thread([this, &device, script = std::move(script)] {
        sim::AnswerPromptly();
        for (const Step& step : script) {
            received_.push_back(device.receive(step.expect.size(), 3000ms));
            // A short request is already recorded, so join() shows it as the last entry; the
            // remaining steps are neither awaited nor answered.
            if (received_.back().size() != step.expect.size()) {
                return;
            }
            device.send(step.answer);
        }
    });
}

ScriptedDevice::~ScriptedDevice() {
    if (thread_.joinable()) {
        thread_.join();
    }
}

// Waits for the script to end before reading received_, which the thread fills without a lock. A
// second call would throw, as the thread is no longer joinable.
std::vector<Bytes> ScriptedDevice::join() {
    thread_.join();
    return received_;
}

Step syncStep() {
    return {{0x80}, {0x90}};
}

Later::Later(std::chrono::milliseconds delay, std::function<void()> fn)
    : thread_([delay, fn = std::move(fn)] {
          std::this_thread::sleep_for(delay);
          fn();
      }) {}

// Blocks until the delay has passed and fn has returned, so whatever fn refers to must outlive
// this object.
Later::~Later() {
    thread_.join();
}

}  // namespace korvalin::testing_support
