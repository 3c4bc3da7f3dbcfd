/*
 * Tries a bounded number of syncs on a port whose time-out it borrows meanwhile.
 */
#include "core/electronics/sync_check.h"

#include "bvcmds.h"

namespace korvalin {

bool SyncCheck(int port, int attempts) {
    ClearRxBuffer(port);
    int timeoutMs = 0;
    int baud = 0;
    if (GetPortConfig(port, &timeoutMs, &baud) != 0) {
        return false;
    }
    ConfigPort(port, kSyncTimeoutMs, baud);
    bool synced = false;
    for (int attempt = 0; attempt < attempts && !synced; ++attempt) {
        ClearRxBuffer(port);
        synced = SendSync(port) == ResultOk;
    }
    // Runs after success and failure alike, since the loop has no early return.
    ConfigPort(port, timeoutMs, baud);
    return synced;
}

}  // namespace korvalin
