// A device that answers with arbitrary bytes: the first chunk at once, one further chunk for
// every burst the library writes, then a tail that stays silent, answers lone sync bytes, or
// never stops talking. Robustness tests and the fuzzer drive the library's reads with it.
#pragma once

#include <cstdint>
#include <thread>
#include <vector>

#include "pty_device.h"

namespace korvalin::testing_support {

enum class Tail {
    AnswerSyncs,  // 0x90 to every lone 0x80, silence otherwise
    Silent,
    Endless,  // the fill byte, for as long as the library reads
};

struct DeviceScript {
    std::vector<Bytes> chunks;
    Tail tail = Tail::AnswerSyncs;
    uint8_t fill = 0;

    // Every byte the device sends, in order, with an endless tail cut after extra bytes.
    Bytes stream(std::size_t extra) const;
};

// Plays a script on the master side of a pseudo-terminal until destroyed. When upFront is
// set every chunk goes out at once (for calls that only listen).
class ScriptPlayer {
  public:
    ScriptPlayer(int masterFd, DeviceScript script, bool upFront);
    ~ScriptPlayer();
    ScriptPlayer(const ScriptPlayer&) = delete;
    ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  private:
    void play();
    void heard(const uint8_t* bytes, std::size_t count);
    bool writePending();

    int master_;
    int stop_;  // eventfd that ends play()
    DeviceScript script_;
    std::size_t nextChunk_ = 0;
    Bytes outbox_;
    std::size_t sent_ = 0;
    std::thread thread_;
};

}  // namespace korvalin::testing_support
