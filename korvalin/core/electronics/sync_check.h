#pragma once
// The check that the electronics are listening, run before every exchange on the line.
//
// Clears the receive buffer, switches the port to a short time-out at its own baud rate, makes
// up to `attempts` one-byte sync exchanges (each after clearing the receive buffer again), then
// puts the port's previous time-out back. Calls the serial command library, so only the thread
// that owns the line may run it.

namespace korvalin {

inline constexpr int kSyncAttempts = 13;
// The position thread polls fast enough that it allows itself two more.
inline constexpr int kPositionSyncAttempts = 15;
inline constexpr int kSyncTimeoutMs = 50;

// True when one exchange got the acknowledge. False at once when the port's configuration
// cannot be read (the port is not open).
bool SyncCheck(int port, int attempts = kSyncAttempts);

}  // namespace korvalin
