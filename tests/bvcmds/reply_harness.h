// One library call against a device that answers with arbitrary bytes, on a port opened once
// and reused: the fuzzer and the seeded robustness test share it.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "device_script.h"
#include "pty_device.h"

namespace korvalin::testing_support {

struct ReplyCase {
    std::size_t call = 0;  // index into libraryCalls()
    int param = 0;         // 0..65535; each call makes of it what it takes
    DeviceScript script;
};

// Byte 0 picks the call, bytes 1-2 its parameter, byte 3 the tail (byte 4 its fill); the rest
// are chunks, each a length byte and that many bytes.
ReplyCase decodeReplyCase(const uint8_t* data, std::size_t size);

class ReplyHarness {
  public:
    static constexpr int kPort = 5;
    // Short, so that every silent end costs little; syncs use their own 50 ms.
    static constexpr int kReadTimeoutMs = 3;
    // For a case that must end in one exact result: the device's bytes come from a thread of
    // the test, which a loaded machine may not run within the short read time-out.
    static constexpr int kPatientReadTimeoutMs = 500;
    // Far above any honest call (13 failed syncs take 650 ms): only a hang gets here.
    static constexpr std::chrono::seconds kHangBound{5};

    explicit ReplyHarness(int readTimeoutMs = kReadTimeoutMs);
    ~ReplyHarness();
    ReplyHarness(const ReplyHarness&) = delete;
    ReplyHarness& operator=(const ReplyHarness&) = delete;

    struct Report {
        int result = 0;
        // The first rule the call broke, with the call's name; nothing when all held.
        std::optional<std::string> broken;
    };
    Report run(const ReplyCase& c);

  private:
    void drainRequests() const;

    PtyDevice device_;
};

}  // namespace korvalin::testing_support
