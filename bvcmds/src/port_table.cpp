/*
 * Keeps the state of every COM port in one static table and hands out pointers into it, so all
 * callers naming the same port work on the same slot; COM1 is index 0, COM256 index 255.
 */
#include "port_table.h"

#include <array>

#include "port_map.h"

namespace bvcmds {
namespace {

std::array<PortSlot, kLastPort> portTable;

}  // namespace

PortSlot* portSlot(int port) {
    if (port < kFirstPort || port > kLastPort) {
        return nullptr;
    }
    return &portTable[static_cast<std::size_t>(port - kFirstPort)];
}

PortSlot* openPortSlot(int port) {
    PortSlot* slot = portSlot(port);
    return slot != nullptr && slot->isOpen() ? slot : nullptr;
}

BvcTimeouts defaultTimeouts() {
    BvcTimeouts timeouts{};
    timeouts.readTotalTimeoutConstant = kDefaultTimeoutMs;
    timeouts.writeTotalTimeoutConstant = kDefaultTimeoutMs;
    return timeouts;
}

}  // namespace bvcmds
