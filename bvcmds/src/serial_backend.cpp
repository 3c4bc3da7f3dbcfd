/*
 * Turns line requests into termios settings and moves bytes over a descriptor under time-outs. No
 * state is kept between calls: each function works on the descriptor or the settings it is given.
 * A line change starts from the current termios, derives the wanted one from it and applies it
 * only when the two differ. Reads and writes fix one deadline at the start and loop until the
 * count is reached, waiting in ppoll whenever the device is not ready. They rely on the descriptor
 * being non-blocking, since a blocking call would not notice the deadline.
 */
#include "serial_backend.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <utility>

namespace bvcmds {
namespace {

using Clock = std::chrono::steady_clock;

// The simulator (sim/src/pty_endpoint.cpp) keeps a table of its own on purpose: it checks the
// rate the library sets instead of sharing the library's reading of it.
constexpr std::array<std::pair<int, speed_t>, 31> kBaudRates = {{
    {50, B50},
    {75, B75},
    {110, B110},
    {134, B134},
    {150, B150},
    {200, B200},
    {300, B300},
    {600, B600},
    {1200, B1200},
    {1800, B1800},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
    {230400, B230400},
    {460800, B460800},
    {500000, B500000},
    {576000, B576000},
    {921600, B921600},
    {1000000, B1000000},
    {1152000, B1152000},
    {1500000, B1500000},
    {2000000, B2000000},
    {2500000, B2500000},
    {3000000, B3000000},
    {3500000, B3500000},
    {4000000, B4000000},
    {0, B0},
}};

// Unix98 pty slaves use majors 136..143; the old BSD-style ones major 3.
constexpr unsigned kPtySlaveMajorFirst = 136;
constexpr unsigned kPtySlaveMajorLast = 143;
constexpr unsigned kLegacyPtySlaveMajor = 3;

// The steady clock keeps time-outs right when the system time is changed.
Clock::time_point deadlineAfter(uint64_t milliseconds) {
    return Clock::now() + std::chrono::milliseconds(milliseconds);
}

// Far beyond any sensible time-out, yet safe from overflow in the clock's arithmetic.
constexpr uint64_t kLongestTimeoutMs = uint64_t{1} << 40;

// Both operands are widened first, so the product and sum fit in 64 bits even at the largest
// inputs. A constant of 1000, a multiplier of 2 and a count of 10 give 1020 ms.
uint64_t totalTimeout(uint32_t constant, uint32_t multiplier, unsigned count) {
    return std::min(kLongestTimeoutMs, uint64_t{constant} + uint64_t{multiplier} * count);
}

// Waits until the descriptor is ready for events or the deadline passes. Returns the ready
// events, 0 on time-out, -1 when the descriptor is invalid or polling fails.
int waitUntil(int fd, short events, Clock::time_point until) {
    while (true) {
        // Worked out again on every round, so an interrupted wait does not start over at full
        // length. Clamping at zero lets a passed deadline still poll once and report what is
        // ready.
        const auto remaining = std::max(Clock::duration::zero(), until - Clock::now());
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(remaining);
        const timespec wait{static_cast<time_t>(nanoseconds.count() / 1'000'000'000),
                            static_cast<long>(nanoseconds.count() % 1'000'000'000)};
        pollfd descriptor{fd, events, 0};
        const int ready = ppoll(&descriptor, 1, &wait, nullptr);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            return -1;
        }
        // The clock, not ppoll, decides that time is up; after an early wake-up the loop waits for
        // the rest.
        if (ready == 0) {
            if (Clock::now() >= until) {
                return 0;
            }
            continue;
        }
        // A bad descriptor shows up in revents while ppoll itself succeeds, so it needs its own
        // test.
        if ((descriptor.revents & POLLNVAL) != 0) {
            return -1;
        }
        return descriptor.revents;
    }
}

bool hungUp(int revents) {
    return (revents & (POLLHUP | POLLERR)) != 0;
}

// Touches neither c_cflag nor the speeds, which is what lets makeRawKeepingLine preserve the byte
// format and baud rate.
void makeRaw(termios& t) {
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | IGNPAR | PARMRK | INPCK | ISTRIP | INLCR |
                                        IGNCR | ICRNL | IUCLC | IXON | IXANY | IXOFF | IMAXBEL);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
    // One byte satisfies a read; with O_NONBLOCK an empty queue then gives EAGAIN, so a
    // read of 0 bytes can only mean a hang-up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
}

}  // namespace

// The zero row is skipped because setting B0 means hanging up the line; a request for 0 baud is
// treated as unknown.
std::optional<speed_t> speedForBaud(int baud) {
    for (const auto& [rate, speed] : kBaudRates) {
        if (rate == baud && rate != 0) {
            return speed;
        }
    }
    return std::nullopt;
}

// B0 and an unlisted speed both give 0.
int baudForSpeed(speed_t speed) {
    for (const auto& [rate, known] : kBaudRates) {
        if (known == speed) {
            return rate;
        }
    }
    return 0;
}

// Must stay equal to the largest rate in kBaudRates.
int highestBaud() {
    return 4000000;
}

// Settings not mentioned here carry over from current, such as the control characters when the
// request leaves them empty.
std::optional<termios> buildLineTermios(const termios& current, const LineRequest& request) {
    const std::optional<speed_t> speed = speedForBaud(request.baud);
    if (!speed) {
        return std::nullopt;
    }
    termios t = current;
    makeRaw(t);
    // Everything the request decides is cleared first, so the steps below only have to set bits.
    // CSIZE is a mask over several bits and must be cleared before CS8 goes in.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL;
    // PARENB with PARODD cleared means even parity.
    if (request.evenParity) {
        t.c_cflag |= PARENB;
    }
    // With IGNPAR and PARMRK cleared by makeRaw, a byte that fails the parity check is read as 0
    // instead of being dropped or marked.
    if (request.parityCheck) {
        t.c_iflag |= INPCK;
    }
    if (request.rtsCtsFlow) {
        t.c_cflag |= CRTSCTS;
    }
    // IXON makes our output obey the peer's stop and start characters; IXOFF below makes the
    // driver send them when input fills up.
    if (request.xonXoffOutput) {
        t.c_iflag |= IXON;
    }
    if (request.xonXoffInput) {
        t.c_iflag |= IXOFF;
    }
    if (request.xonChar) {
        t.c_cc[VSTART] = *request.xonChar;
    }
    if (request.xoffChar) {
        t.c_cc[VSTOP] = *request.xoffChar;
    }
    cfsetispeed(&t, *speed);
    cfsetospeed(&t, *speed);
    return t;
}

// Compares the fields one by one because a memcmp of the whole structure would also compare
// padding bytes.
bool sameTermios(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

bool readTermios(int fd, termios& out) {
    return tcgetattr(fd, &out) == 0;
}

bool applyTermios(int fd, const termios& current, const termios& wanted) {
    if (sameTermios(current, wanted)) {
        return true;
    }
    // TCSANOW takes effect at once, without waiting for queued output to leave.
    return tcsetattr(fd, TCSANOW, &wanted) == 0;
}

bool makeRawKeepingLine(int fd) {
    termios current{};
    if (!readTermios(fd, current)) {
        return false;
    }
    termios raw = current;
    makeRaw(raw);
    return applyTermios(fd, current, raw);
}

bool isPseudoTerminal(int fd) {
    struct stat status {};
    // st_rdev holds a device number only for device files, so other file types are ruled out
    // before the major is looked at.
    if (fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode)) {
        return false;
    }
    const unsigned deviceMajor = major(status.st_rdev);
    return (deviceMajor >= kPtySlaveMajorFirst && deviceMajor <= kPtySlaveMajorLast) ||
           deviceMajor == kLegacyPtySlaveMajor;
}

// Found out by asking: a device that refuses TIOCMGET counts as having none.
bool hasModemLines(int fd) {
    return modemLineBits(fd).has_value();
}

std::optional<int> modemLineBits(int fd) {
    int bits = 0;
    if (ioctl(fd, TIOCMGET, &bits) != 0) {
        return std::nullopt;
    }
    return bits;
}

// Sets or clears just the given line, leaving the others as they are.
bool setModemLine(int fd, int line, bool high) {
    return ioctl(fd, high ? TIOCMBIS : TIOCMBIC, &line) == 0;
}

bool flushQueues(int fd, int queueSelector) {
    return tcflush(fd, queueSelector) == 0;
}

// A time-out is not a failure: it returns the bytes that arrived so far with failed unset, so
// callers must check count as well.
IoResult readWithin(int fd, uint8_t* buffer, unsigned count, const BvcTimeouts& timeouts) {
    IoResult result;
    const Clock::time_point deadline = deadlineAfter(totalTimeout(
        timeouts.readTotalTimeoutConstant, timeouts.readTotalTimeoutMultiplier, count));
    const auto interval = std::chrono::milliseconds(timeouts.readIntervalTimeout);
    Clock::time_point lastByte{};
    while (result.count < count) {
        Clock::time_point until = deadline;
        // The interval runs only once a byte has arrived, and 0 turns it off. With an interval of
        // 20 ms and a first byte at 100 ms, the wait ends at 120 ms unless the total deadline
        // comes sooner.
        if (interval.count() != 0 && result.count > 0) {
            until = std::min(until, lastByte + interval);
        }
        const int ready = waitUntil(fd, POLLIN, until);
        if (ready <= 0) {
            result.failed = ready < 0;
            break;
        }
        // Read even when the poll reported a hang-up, since bytes received before it may still be
        // queued.
        const ssize_t got = read(fd, buffer + result.count, count - result.count);
        if (got > 0) {
            result.count += static_cast<unsigned>(got);
            if (interval.count() != 0) {
                lastByte = Clock::now();
            }
            continue;
        }
        // A wake-up without data is retried, but not after a hang-up: ppoll would then return at
        // once every time and the loop would spin.
        if (got < 0 && (errno == EINTR || errno == EAGAIN) && !hungUp(ready)) {
            continue;
        }
        // 0 bytes (the other end is gone), EIO, or a hang-up with nothing left to read.
        result.failed = true;
        break;
    }
    return result;
}

// Writes first and waits only when the output queue is full, so even a zero time-out sends what
// fits.
IoResult writeWithin(int fd, const uint8_t* data, unsigned count, const BvcTimeouts& timeouts) {
    IoResult result;
    const Clock::time_point deadline = deadlineAfter(totalTimeout(
        timeouts.writeTotalTimeoutConstant, timeouts.writeTotalTimeoutMultiplier, count));
    while (result.count < count) {
        const ssize_t written = write(fd, data + result.count, count - result.count);
        if (written > 0) {
            result.count += static_cast<unsigned>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0 && errno == EAGAIN) {
            const int ready = waitUntil(fd, POLLOUT, deadline);
            if (ready == 0) {
                break;
            }
            // When POLLOUT is set along with a hang-up, the next write is left to report the
            // error. A hang-up alone, or a failed poll, falls through to failure.
            if (ready > 0 && ((ready & POLLOUT) != 0 || !hungUp(ready))) {
                continue;
            }
        }
        result.failed = true;
        break;
    }
    return result;
}

}  // namespace bvcmds
