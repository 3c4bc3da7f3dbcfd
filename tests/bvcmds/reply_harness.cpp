/*
 * Turns raw fuzz input into a library call plus a device script, then runs that call on a port
 * backed by a pseudo-terminal. The constructor opens and configures the port, and it stays open
 * until the destructor, so one harness can serve many cases. Each run clears the receive buffer,
 * plays the script while the call executes, empties both directions, and checks the elapsed time
 * before it judges the results.
 */
#include "reply_harness.h"

#include <unistd.h>

#include <stdexcept>

#include "bvcmds.h"
#include "reply_calls.h"

namespace korvalin::testing_support {
namespace {

constexpr std::size_t kHeaderBytes = 5;

Tail tailOf(uint8_t selector) {
    // Mostly answering syncs: a silent tail costs the sync calls 13 full time-outs.
    switch (selector % 8) {
        case 6:
            return Tail::Silent;
        case 7:
            return Tail::Endless;
        default:
            return Tail::AnswerSyncs;
    }
}

}  // namespace

ReplyCase decodeReplyCase(const uint8_t* data, std::size_t size) {
    ReplyCase c;
    // Zero-filled, so input shorter than the header still decodes: empty input gives call 0, param
    // 0 and a tail that answers syncs.
    uint8_t header[kHeaderBytes] = {};
    for (std::size_t i = 0; i < kHeaderBytes && i < size; ++i) {
        header[i] = data[i];
    }
    c.call = header[0] % libraryCalls().size();
    c.param = header[1] | (header[2] << 8);
    c.script.tail = tailOf(header[3]);
    c.script.fill = header[4];
    std::size_t at = kHeaderBytes;
    while (at < size) {
        const std::size_t length = data[at++];
        // The length byte is capped by what is left: a length of 5 with 2 bytes remaining yields a
        // 2-byte chunk. A length of 0 adds an empty chunk, and the loop still advances by the
        // length byte.
        const std::size_t take = std::min(length, size - at);
        c.script.chunks.emplace_back(data + at, data + at + take);
        at += take;
    }
    return c;
}

ReplyHarness::ReplyHarness(int readTimeoutMs) {
    device_.mapAs(kPort);
    if (OpenPort(kPort) != 0 || ConfigPort(kPort, readTimeoutMs, 38400) != 0) {
        throw std::runtime_error("cannot open the pseudo-terminal as a port");
    }
}

ReplyHarness::~ReplyHarness() {
    ClosePort(kPort);
}

void ReplyHarness::drainRequests() const {
    uint8_t buffer[512];
    // Ends on a zero or failed read, so it relies on the master descriptor not blocking once it is
    // empty.
    while (read(device_.masterFd(), buffer, sizeof buffer) > 0) {
    }
}

ReplyHarness::Report ReplyHarness::run(const ReplyCase& c) {
    const LibraryCall& call = libraryCalls()[c.call];
    ClearRxBuffer(kPort);
    CallOutcome outcome;
    std::chrono::steady_clock::duration took{};
    {
        // The inner braces end the player's life before the draining below, and the clock is read
        // inside them so that the player's teardown is not counted.
        const ScriptPlayer player(device_.masterFd(), c.script, !call.writesFirst);
        const auto start = std::chrono::steady_clock::now();
        outcome = call.invoke(kPort, c.param);
        took = std::chrono::steady_clock::now() - start;
    }
    drainRequests();
    ClearRxBuffer(kPort);

    std::optional<std::string> broken;
    // A call that took too long is reported for its time alone; its outputs are not examined.
    if (took > kHangBound) {
        broken =
            "took " +
            std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()) +
            " ms";
    } else {
        Bytes stream = c.script.stream(longestRead());
        if (c.script.tail == Tail::AnswerSyncs) {
            stream.push_back(0x90);  // what the device says to a lone sync once its chunks are out
        }
        broken = checkOutcome(call, c.param, outcome, stream);
    }
    if (broken) {
        broken = std::string(call.name) + "(param " + std::to_string(c.param) + "): " + *broken;
    }
    return {outcome.result, broken};
}

}  // namespace korvalin::testing_support
