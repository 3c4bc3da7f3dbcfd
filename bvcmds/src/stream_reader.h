// Reading streamed points and blocks: hunt for the 0xFF 0xFF marker, then take the data.
#pragma once

#include <cstdint>

namespace bvcmds {

// Skips bytes up to and including the next 0xFF 0xFF pair, one read call per byte. Fails
// when a read delivers nothing within the read time-out, the device fails, or too many bytes
// went by without a marker (a line that chatters without markers must not hold us forever).
bool huntMarker(int port);

// Marker hunt, then one read of count bytes: ResultOk or ResultNoValidReply.
int readStreamed(int port, uint8_t* buffer, unsigned count);

}  // namespace bvcmds
