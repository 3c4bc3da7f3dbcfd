// Finding out whether, and at which baud rate, the electronics answer on the link's port, and
// which model they are.
#include <array>

#include "bvcmds.h"
#include "korvalin/electronics_link.h"
#include "korvalin/electronics_type.h"
#include "korvalin/search_texts.h"

namespace korvalin {

namespace {

struct BaudAttempt {
    int baud;
    int timeoutMs;
};

// The faster rate first; the slower one gets the longer time-out.
constexpr std::array<BaudAttempt, 2> kBaudAttempts{{{38400, 100}, {9600, 200}}};

}  // namespace

bool ElectronicsLink::Identify(std::string& text, std::uint8_t& typeCode) {
    if (!portOpen_) {
        if (OpenPort(portNumber_) != 0) {
            return false;
        }
        portOpen_ = true;
    }
    for (const BaudAttempt& attempt : kBaudAttempts) {
        switch (IdentifyAt(attempt.baud, attempt.timeoutMs, text, typeCode)) {
            case RateOutcome::Identified:
                baudRate_ = attempt.baud;
                return true;
            case RateOutcome::Failed:
                return false;
            case RateOutcome::NextRate:
                break;
        }
    }
    // Left at the slower rate, still open.
    return false;
}

ElectronicsLink::RateOutcome ElectronicsLink::IdentifyAt(int baud, int timeoutMs, std::string& text,
                                                         std::uint8_t& typeCode) {
    if (ConfigPort(portNumber_, timeoutMs, baud) != 0) {
        return RateOutcome::NextRate;
    }
    StopStreaming();
    if (!SyncCheck() || !FirmwareAccepted(ReadMSPVersion(portNumber_)) || !SyncCheck()) {
        return RateOutcome::NextRate;
    }
    const int version = ReadVersion(portNumber_);
    const auto code =
        version < 0 ? std::nullopt : TypeCodeFromVersion(static_cast<std::uint16_t>(version));
    if (!code) {
        return RateOutcome::NextRate;
    }
    text = FoundText(ElectronicsTypeOf(*code)->name, portNumber_);
    typeCode_ = *code;
    typeCode = *code;
    // The model answered and was recognised; another rate would not make its settings readable.
    return ReadSettings() ? RateOutcome::Identified : RateOutcome::Failed;
}

}  // namespace korvalin
