#pragma once
// What became of one port in a search: how far the identification got there, and, for a port that
// would not open, why. The search tells the user this for every port it tried in vain.

#include <cstdint>
#include <string>

#include "bvcmds/port_access.h"

namespace korvalin {

// The furthest step an identification reached, in the order of the steps: over the two baud
// rates the later step is the one worth telling.
enum class IdentifyStage : std::uint8_t {
    NotOpened,           // the port would not open
    LineNotSet,          // the port would not take the line settings
    NoAnswer,            // nothing came back to the sync
    ForeignAnswer,       // bytes came back, but not the sync's acknowledge
    RequestsUnanswered,  // the sync was acknowledged, a read of the identity was not
    FirmwareRejected,    // the firmware version's high byte is above 1
    UnknownModel,        // the version word names no model
    SettingsUnreadable,  // the model was recognised, its settings could not be read
    Identified,
};

struct IdentifyOutcome {
    IdentifyStage stage = IdentifyStage::NotOpened;
    int baud = 0;               // the rate at which `stage` was reached; 0 when none was tried
    std::uint16_t value = 0;    // FirmwareRejected: the firmware version; UnknownModel: the word
    std::uint8_t typeCode = 0;  // SettingsUnreadable: the model recognised

    bool operator==(const IdentifyOutcome&) const = default;
};

// The outcome of one more attempt joined to those before: the further one stands, the earlier
// one on a tie.
inline IdentifyOutcome Furthest(const IdentifyOutcome& before, const IdentifyOutcome& attempt) {
    return attempt.stage > before.stage ? attempt : before;
}

// A port the search tried without finding the electronics there.
struct TriedPort {
    int port = 0;
    std::string path;  // the device the port number led to
    // Why it did not open (stage NotOpened), as the device tells when asked again.
    bvcmds::PortAccess access = bvcmds::PortAccess::Available;
    IdentifyOutcome outcome;

    bool operator==(const TriedPort&) const = default;
};

}  // namespace korvalin
