// Block streaming of the Nira and Kesa families, and the stop run that ends any streaming.
#include <algorithm>
#include <array>
#include <cstdint>

#include "bvcmds.h"
#include "frame.h"
#include "port_io.h"
#include "stream_reader.h"
#include "transactions.h"

namespace {

// The start command is all that differs between the two families here; reading and stopping are
// shared.
constexpr uint8_t kNiraBlockStart = 0x65;
constexpr uint8_t kKesaBlockStart = 0xA8;
constexpr int kStopBytesPerWord = 2;
constexpr int kStopBytesExtra = 5;
constexpr int kMaxStopBytes = 200;

int beginBlocks(int port, uint8_t command, int n, const unsigned char* data) {
    // Checked before the cast to size_t, which would turn a negative n into a huge length. A null
    // data pointer is accepted with n = 0, a start without data.
    if (n < 0 || n > BVCMDS_MAX_ASYNC_START_BYTES || (data == nullptr && n > 0)) {
        return ResultRequestNotSent;
    }
    return bvcmds::acknowledged(
        port, bvcmds::blockStartRequest(command, data, static_cast<std::size_t>(n)));
}

int readBlock(int port, int n, int16_t* values) {
    if (n < 1 || n > BVCMDS_MAX_ASYNC_READ_WORDS || values == nullptr) {
        return ResultNoValidReply;
    }
    // Sized for the largest n, 4096 words or 8192 bytes. The words are decoded only once the whole
    // block is in, so a failed read leaves values untouched.
    std::array<uint8_t, 2 * BVCMDS_MAX_ASYNC_READ_WORDS> block;
    const auto bytes = static_cast<unsigned>(2 * n);
    if (bvcmds::readStreamed(port, block.data(), bytes) != ResultOk) {
        return ResultNoValidReply;
    }
    for (int i = 0; i < n; ++i) {
        // Low byte first, then read as signed: 0xFE 0xFF becomes 0xFFFE, which is -2.
        values[i] = static_cast<int16_t>(bvcmds::littleEndian(block.data() + 2 * i, 2));
    }
    return ResultOk;
}

}  // namespace

int BeginAsyncNira(int port, int n, const unsigned char* data) {
    return beginBlocks(port, kNiraBlockStart, n, data);
}

int BeginAsyncKesa(int port, int n, const unsigned char* data) {
    return beginBlocks(port, kKesaBlockStart, n, data);
}

int ReadAsyncNira(int port, int n, int16_t* values) {
    return readBlock(port, n, values);
}

int ReadAsyncKesa(int port, int n, int16_t* values) {
    return readBlock(port, n, values);
}

int EndAsync(int port, int n) {
    if (n < 0) {
        return -1;
    }
    // Computed in long long because 2n + 5 could overflow an int for a large n. n = 0 gives 5
    // bytes, n = 97 gives 199, and from n = 98 on the limit of 200 holds.
    const auto count = static_cast<int>(std::min<long long>(
        kMaxStopBytes, static_cast<long long>(kStopBytesPerWord) * n + kStopBytesExtra));
    std::array<uint8_t, kMaxStopBytes> stop{};
    stop.fill(bvcmds::kStopFiller);
    const bvcmds::IoResult written =
        bvcmds::writePort(port, stop.data(), static_cast<unsigned>(count));
    return written.failed ? -1 : static_cast<int>(written.count);
}
