// A pseudo-terminal whose master side plays the electronics, for tests that check the bytes
// the library sends and feed it replies.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace korvalin::testing_support {

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

// Request and reply frames as the device expects and sends them, checksum appended.
Bytes withChecksum(Bytes bytes);
Bytes reply(std::initializer_list<uint8_t> data);  // 90 51 02 02, data, checksum

// Points BVCMDS_PORTS at the given "N=PATH" entries (replacing any earlier map).
void mapPorts(const std::string& map);

class PtyDevice {
  public:
    PtyDevice();
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    const std::string& path() const { return path_; }
    int masterFd() const { return master_; }
    int slaveFd() const { return slave_; }
    void mapAs(int port) const;

    // Bytes for the library to read. More than its input queue holds (4 KiB) needs a reader
    // on the other side; without one, send gives up after two seconds of a full queue.
    void send(const Bytes& bytes) const;
    // As send, and returns once the bytes are readable on the library's side.
    void queue(const Bytes& bytes) const;
    // Up to count bytes the library wrote, waiting at most timeout for them.
    Bytes receive(std::size_t count, std::chrono::milliseconds timeout = 1000ms) const;
    // Everything the library writes until the line has been quiet for quiet.
    Bytes drain(std::chrono::milliseconds quiet = 50ms) const;
    // The device goes away: the library sees a hang-up.
    void hangUp();

  private:
    int master_ = -1;
    int slave_ = -1;  // held so the line stays up between the library's opens
    std::string path_;
};

// One step of a scripted device: wait for exactly `expect.size()` bytes, then send `answer`.
struct Step {
    Bytes expect;
    Bytes answer;
};

// Plays a script on its own thread; what it received is compared after join().
class ScriptedDevice {
  public:
    ScriptedDevice(const PtyDevice& device, std::vector<Step> script);
    ~ScriptedDevice();
    // What arrived, step by step.
    std::vector<Bytes> join();

  private:
    std::vector<Bytes> received_;
    std::thread thread_;
};

// A sync answer of 0x90 to 0x80.
Step syncStep();

// Runs fn on a thread after delay; joined on destruction.
class Later {
  public:
    Later(std::chrono::milliseconds delay, std::function<void()> fn);
    ~Later();

  private:
    std::thread thread_;
};

}  // namespace korvalin::testing_support
