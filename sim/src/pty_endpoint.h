// One pseudo-terminal and the stable path the host opens: a symlink that is re-pointed
// atomically whenever a fresh terminal takes the old one's place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace korvalin::sim {

class PtyEndpoint {
  public:
    PtyEndpoint() = default;
    ~PtyEndpoint();
    PtyEndpoint(const PtyEndpoint&) = delete;
    PtyEndpoint& operator=(const PtyEndpoint&) = delete;

    // Opens a terminal in raw mode at `baud` and points `link` at it. Throws on failure.
    void open(const std::filesystem::path& link, int baud);
    // Closes the terminal: the host sees a hang-up. The path stays but leads nowhere, so that
    // a reused terminal number cannot be mistaken for this port.
    void hangUp();
    void close();
    void removeLink();

    bool isOpen() const { return master_ >= 0; }
    int fd() const { return master_; }
    const std::filesystem::path& link() const { return link_; }
    std::string slaveName() const { return slaveName_; }

    // Readable when the host has closed its end (a descriptor to poll, or -1).
    int closeWatch() const { return closeWatch_; }
    // After the host closed its end: forget the events and lift its exclusive claim, which
    // would otherwise outlive it (the terminal stays open on our side) and keep an
    // unprivileged host from opening the port again.
    void hostClosed();

    // The baud rate the host set on its end, or nothing when it cannot be read.
    std::optional<int> hostBaud() const;

    // Non-blocking: bytes read or written, 0 when none can move now, -1 on a broken terminal.
    long readSome(std::uint8_t* buffer, std::size_t size);
    long writeSome(const std::uint8_t* buffer, std::size_t size);

  private:
    void pointLink(const std::string& target);

    int master_ = -1;
    int slave_ = -1;  // held open so the terminal survives the host closing and reopening it
    int closeWatch_ = -1;
    std::string slaveName_;
    std::filesystem::path link_;
    std::string linkTarget_;
};

int baudOfSpeed(unsigned speed);
unsigned speedOfBaud(int baud);

}  // namespace korvalin::sim
