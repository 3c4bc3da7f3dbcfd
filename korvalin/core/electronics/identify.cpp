// Finding out whether, and at which baud rate, the electronics answer on the link's port, and
// which model they are.
#include <array>

#include "bvcmds.h"
#include "core/electronics/electronics_link.h"
#include "core/electronics/electronics_type.h"
#include "core/electronics/search_texts.h"
#include "core/electronics/sync_check.h"

namespace korvalin {

namespace {

struct BaudAttempt {
    int baud;
    int timeoutMs;
};

// The faster rate first; the slower one gets the longer time-out.
constexpr std::array<BaudAttempt, 2> kBaudAttempts{{{38400, 100}, {9600, 200}}};

// After an unanswered sync: whether anything at all came back, so that equipment talking
// another protocol is told apart from silence. Only reads; the port's time-out is put back.
bool AnythingHeard(int port, int baud, int timeoutMs) {
    ConfigPort(port, kSyncTimeoutMs, baud);
    unsigned char byte = 0;
    unsigned count = 0;
    ReadRs232Data(port, 1, &byte, &count);
    const bool heard = count > 0;
    ConfigPort(port, timeoutMs, baud);
    return heard;
}

}  // namespace

bool ElectronicsLink::Identify(std::string& text, std::uint8_t& typeCode) {
    identifyOutcome_ = {};
    if (!portOpen_) {
        if (OpenPort(portNumber_) != 0) {
            return false;
        }
        portOpen_ = true;
    }
    for (const BaudAttempt& attempt : kBaudAttempts) {
        IdentifyOutcome reached{IdentifyStage::LineNotSet, attempt.baud};
        const RateOutcome outcome =
            IdentifyAt(attempt.baud, attempt.timeoutMs, text, typeCode, reached);
        identifyOutcome_ = Furthest(identifyOutcome_, reached);
        switch (outcome) {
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
                                                         std::uint8_t& typeCode,
                                                         IdentifyOutcome& reached) {
    if (ConfigPort(portNumber_, timeoutMs, baud) != 0) {
        return RateOutcome::NextRate;
    }
    StopStreaming();
    if (!SyncCheck()) {
        reached.stage = AnythingHeard(portNumber_, baud, timeoutMs) ? IdentifyStage::ForeignAnswer
                                                                    : IdentifyStage::NoAnswer;
        return RateOutcome::NextRate;
    }
    reached.stage = IdentifyStage::RequestsUnanswered;
    const int firmware = ReadMSPVersion(portNumber_);
    if (firmware < 0) {
        return RateOutcome::NextRate;
    }
    if (!FirmwareAccepted(firmware)) {
        reached = {IdentifyStage::FirmwareRejected, baud, static_cast<std::uint16_t>(firmware)};
        return RateOutcome::NextRate;
    }
    firmwareVersion_ = firmware;
    if (!SyncCheck()) {
        return RateOutcome::NextRate;
    }
    const int version = ReadVersion(portNumber_);
    if (version < 0) {
        return RateOutcome::NextRate;
    }
    const auto code = TypeCodeFromVersion(static_cast<std::uint16_t>(version));
    if (!code) {
        reached = {IdentifyStage::UnknownModel, baud, static_cast<std::uint16_t>(version)};
        return RateOutcome::NextRate;
    }
    text = FoundText(ElectronicsTypeOf(*code)->name, portNumber_);
    typeCode_ = *code;
    typeCode = *code;
    // The model answered and was recognised; another rate would not make its settings readable.
    if (!ReadSettings()) {
        reached = {IdentifyStage::SettingsUnreadable, baud, 0, *code};
        return RateOutcome::Failed;
    }
    reached.stage = IdentifyStage::Identified;
    return RateOutcome::Identified;
}

}  // namespace korvalin
