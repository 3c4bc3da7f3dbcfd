#pragma once
// What an acquisition thread takes from the electronics it serves: the store it shares with the
// window, the port it talks on and the model, which decides the sign of a position. A replay
// needs the store alone, so it runs without any link.

#include <cstdint>

#include "core/acquisition/acquisition_store.h"

namespace korvalin {

class ElectronicsLink;

// The port of a line without electronics: a replay, or demonstration mode.
inline constexpr std::int32_t kNoPort = 0;

struct LineAccess {
    // Implicit: a connected link is a line.
    LineAccess(ElectronicsLink& link);  // NOLINT(google-explicit-constructor)
    explicit LineAccess(AcquisitionStore& lineStore, std::int32_t linePort = kNoPort,
                        std::uint8_t lineTypeCode = 0)
        : store(lineStore), port(linePort), typeCode(lineTypeCode) {}

    AcquisitionStore& store;
    std::int32_t port;
    std::uint8_t typeCode;
};

}  // namespace korvalin
