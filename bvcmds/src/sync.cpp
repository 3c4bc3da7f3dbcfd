/*
 * Brings the link into step by sending a sync byte until the acknowledge comes back. Both retrying
 * forms share syncAttempts, which swaps in the short sync time-out and later restores the port's
 * own; they differ only in when the receive buffer is cleared.
 */
#include "sync.h"

#include <cstdint>

#include "bvcmds.h"
#include "frame.h"
#include "port_io.h"
#include "transactions.h"

namespace bvcmds {
namespace {

enum class ClearRx { BeforeEachAttempt, FirstAndAfterFailures };

bool syncAttempts(int port, ClearRx clearing) {
    int timeoutMs = 0;
    int baud = 0;
    // The baud rate is fetched too because ConfigPort needs it again with each time-out.
    if (GetPortConfig(port, &timeoutMs, &baud) != 0 ||
        ConfigPort(port, kSyncTimeoutMs, baud) != 0) {
        return false;
    }
    bool synced = false;
    if (clearing == ClearRx::FirstAndAfterFailures) {
        ClearRxBuffer(port);
    }
    for (int attempt = 0; attempt < kSyncAttempts && !synced; ++attempt) {
        if (clearing == ClearRx::BeforeEachAttempt) {
            ClearRxBuffer(port);
        }
        synced = SendSync(port) == ResultOk;
        if (!synced && clearing == ClearRx::FirstAndAfterFailures) {
            ClearRxBuffer(port);
        }
    }
    // ConfigPort stands first so that the time-out is restored even when no attempt succeeded.
    return ConfigPort(port, timeoutMs, baud) == 0 && synced;
}

}  // namespace

bool syncWithRetry(int port) {
    return syncAttempts(port, ClearRx::BeforeEachAttempt);
}

}  // namespace bvcmds

int SendSync(int port) {
    const uint8_t sync = bvcmds::kSyncByte;
    if (!bvcmds::writeWhole(port, &sync, 1)) {
        return ResultRequestNotSent;
    }
    uint8_t answer = 0;
    const bvcmds::IoResult read = bvcmds::readPort(port, &answer, 1);
    // A device failure is reported differently from silence or a wrong answer.
    if (read.failed) {
        return ResultRequestNotSent;
    }
    return read.count == 1 && answer == bvcmds::kAcknowledge ? ResultOk : ResultNoValidReply;
}

int DoSynchronize(int port) {
    return bvcmds::syncAttempts(port, bvcmds::ClearRx::FirstAndAfterFailures) ? 1 : 0;
}
