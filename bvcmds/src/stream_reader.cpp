/*
 * Finds the start of a data block in a running stream and reads the block behind it. huntMarker
 * takes bytes one at a time so that it stops exactly after the marker, and readStreamed then
 * fetches the data in one read.
 */
#include "stream_reader.h"

#include "bvcmds.h"
#include "frame.h"
#include "port_io.h"
#include "transactions.h"

namespace bvcmds {
namespace {

// Two of the largest blocks with their markers: a live stream shows a marker well before.
constexpr unsigned kMaxHuntBytes = 2 * (2 * BVCMDS_MAX_ASYNC_READ_WORDS + 2);

}  // namespace

bool huntMarker(int port) {
    unsigned skipped = 0;
    while (skipped < kMaxHuntBytes) {
        const int first = readOneByte(port);
        if (first < 0) {
            return false;
        }
        ++skipped;
        if (first != kMarkerByte) {
            continue;
        }
        const int second = readOneByte(port);
        if (second < 0) {
            return false;
        }
        ++skipped;
        // Otherwise both bytes are dropped; the second is not a marker byte, so it cannot begin a
        // pair.
        if (second == kMarkerByte) {
            return true;
        }
    }
    return false;
}

int readStreamed(int port, uint8_t* buffer, unsigned count) {
    if (!huntMarker(port)) {
        return ResultNoValidReply;
    }
    const IoResult read = readPort(port, buffer, count);
    // A short block counts as no valid reply.
    return read.count == count ? ResultOk : ResultNoValidReply;
}

}  // namespace bvcmds
