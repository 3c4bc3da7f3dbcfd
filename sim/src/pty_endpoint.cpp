#include "pty_endpoint.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace korvalin::sim {

namespace {

// Written apart from the library's table (bvcmds/src/serial_backend.cpp) on purpose: the rate
// the host set is read back here by the device's own reading, as a real line would.
constexpr std::array<std::pair<int, speed_t>, 8> kSpeeds{{
    {1200, B1200},
    {2400, B2400},
    {4800, B4800},
    {9600, B9600},
    {19200, B19200},
    {38400, B38400},
    {57600, B57600},
    {115200, B115200},
}};

[[noreturn]] void fail(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

}  // namespace

int baudOfSpeed(unsigned speed) {
    for (const auto& [baud, s] : kSpeeds) {
        if (s == speed) {
            return baud;
        }
    }
    return 0;
}

unsigned speedOfBaud(int baud) {
    for (const auto& [b, s] : kSpeeds) {
        if (b == baud) {
            return s;
        }
    }
    return B38400;
}

PtyEndpoint::~PtyEndpoint() {
    close();
}

void PtyEndpoint::open(const std::filesystem::path& link, int baud) {
    close();
    std::array<char, 128> name{};
    if (::openpty(&master_, &slave_, name.data(), nullptr, nullptr) != 0) {
        fail("openpty");
    }
    slaveName_ = name.data();
    termios tio{};
    if (::tcgetattr(slave_, &tio) != 0) {
        fail("tcgetattr");
    }
    // Raw from the start: the terminal must not echo or translate what the device writes.
    ::cfmakeraw(&tio);
    ::cfsetispeed(&tio, speedOfBaud(baud));
    ::cfsetospeed(&tio, speedOfBaud(baud));
    if (::tcsetattr(slave_, TCSANOW, &tio) != 0) {
        fail("tcsetattr");
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);

    closeWatch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (closeWatch_ >= 0 && ::inotify_add_watch(closeWatch_, slaveName_.c_str(),
                                                IN_CLOSE_WRITE | IN_CLOSE_NOWRITE) < 0) {
        ::close(closeWatch_);
        closeWatch_ = -1;
    }

    link_ = link;
    std::filesystem::create_directories(link.parent_path());
    pointLink(slaveName_);
}

void PtyEndpoint::hostClosed() {
    std::array<char, 4096> events{};
    while (::read(closeWatch_, events.data(), events.size()) > 0) {
    }
    ::ioctl(slave_, TIOCNXCL);
}

void PtyEndpoint::pointLink(const std::string& target) {
    // A new name and a rename over the old link: whoever opens the path gets one terminal or
    // the other, never a missing file.
    const auto temporary = link_.string() + ".new";
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    std::filesystem::create_symlink(target, temporary);
    std::filesystem::rename(temporary, link_);
    linkTarget_ = target;
}

void PtyEndpoint::hangUp() {
    close();
    if (!link_.empty()) {
        // Appended piece by piece: GCC 12 takes "." + std::string for an overlapping copy
        // (-Wrestrict) in the optimised build.
        std::string name = ".";
        name += link_.filename().string();
        name += "-hung-up";
        pointLink((link_.parent_path() / name).string());
    }
}

void PtyEndpoint::close() {
    if (closeWatch_ >= 0) {
        ::close(closeWatch_);
        closeWatch_ = -1;
    }
    if (slave_ >= 0) {
        ::close(slave_);
        slave_ = -1;
    }
    if (master_ >= 0) {
        ::close(master_);
        master_ = -1;
    }
}

void PtyEndpoint::removeLink() {
    if (link_.empty()) {
        return;
    }
    std::error_code ignored;
    // Only our own link: another simulator may have taken the name over since.
    if (std::filesystem::is_symlink(link_, ignored) &&
        std::filesystem::read_symlink(link_, ignored) == linkTarget_) {
        std::filesystem::remove(link_, ignored);
    }
}

std::optional<int> PtyEndpoint::hostBaud() const {
    termios tio{};
    if (master_ < 0 || ::tcgetattr(master_, &tio) != 0) {
        return std::nullopt;
    }
    return baudOfSpeed(::cfgetospeed(&tio));
}

long PtyEndpoint::readSome(std::uint8_t* buffer, std::size_t size) {
    const ssize_t n = ::read(master_, buffer, size);
    if (n >= 0) {
        return n;
    }
    return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
}

long PtyEndpoint::writeSome(const std::uint8_t* buffer, std::size_t size) {
    const ssize_t n = ::write(master_, buffer, size);
    if (n >= 0) {
        return n;
    }
    return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
}

}  // namespace korvalin::sim
