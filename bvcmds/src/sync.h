// The sync rule: at a 50 ms time-out, up to 13 one-byte exchanges, then the port's own
// time-out again.
#pragma once

namespace bvcmds {

inline constexpr int kSyncAttempts = 13;
inline constexpr int kSyncTimeoutMs = 50;

// Clears the receive buffer before every attempt. True when an attempt got 0x90 back.
bool syncWithRetry(int port);

}  // namespace bvcmds
