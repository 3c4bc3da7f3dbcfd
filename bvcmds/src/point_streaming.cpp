// Point streaming of the standard electronics.
#include <array>

#include "bvcmds.h"
#include "frame.h"
#include "port_io.h"
#include "stream_reader.h"
#include "transactions.h"

namespace {

constexpr uint8_t kStartPointStreaming = 0x65;
constexpr unsigned kPointBytes = 8;
constexpr unsigned kPointStopBytes = 13;

// The cast makes the word signed: bytes FE FF give -2. Index 3 takes bytes 6 and 7, the last of a
// point.
int16_t wordAt(const uint8_t* point, unsigned index) {
    return static_cast<int16_t>(bvcmds::littleEndian(point + 2 * index, 2));
}

}  // namespace

int BeginLissMode(int port) {
    return bvcmds::acknowledged(port, bvcmds::registerRequest(kStartPointStreaming, 0, 0));
}

// The words arrive in the order 0, 1, 2, 3, but the parameters begin with word1. Any read failure
// becomes ResultNoValidReply and leaves the outputs unwritten.
int ReadLissPoint(int port, int16_t* word1, int16_t* word0, int16_t* word2, int16_t* word3) {
    if (word1 == nullptr || word0 == nullptr || word2 == nullptr || word3 == nullptr) {
        return ResultNoValidReply;
    }
    uint8_t point[kPointBytes] = {};
    if (bvcmds::readStreamed(port, point, kPointBytes) != ResultOk) {
        return ResultNoValidReply;
    }
    *word1 = wordAt(point, 1);
    *word0 = wordAt(point, 0);
    *word2 = wordAt(point, 2);
    *word3 = wordAt(point, 3);
    return ResultOk;
}

// The stop sequence is 13 bare filler bytes without header or checksum. No reply is read, so 0
// means only that all of them went out.
int EndLissMode(int port) {
    std::array<uint8_t, kPointStopBytes> stop{};
    stop.fill(bvcmds::kStopFiller);
    return bvcmds::writeWhole(port, stop.data(), kPointStopBytes) ? 0 : -1;
}
