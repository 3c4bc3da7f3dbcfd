/*
 * Turns the results of a port search into sentences for the user. TriedPortsText builds the list
 * from one TriedPortLine per port, and that line joins the port number and path to the sentence
 * WhatHappened picks for the stage reached. A port that never opened is explained by its access
 * result, the others by their identification outcome.
 */
#include "core/electronics/search_texts.h"

#include "core/electronics/electronics_type.h"
#include "core/text/concat.h"
#include "core/text/number_format.h"

namespace korvalin {
namespace {

// The values printed are 16 bits wide, so four hex digits hold any of them.
constexpr int kVersionDigits = 4;

std::string AtBaud(int baud) {
    return Concat({"at ", std::to_string(baud), " baud"});
}

std::string WhyNotOpened(bvcmds::PortAccess access) {
    // Opened on the second look: it was held a moment ago, or came just now.
    const bvcmds::PortAccess reason =
        access == bvcmds::PortAccess::Available ? bvcmds::PortAccess::OtherError : access;
    return Concat({"could not be opened: ", bvcmds::portAccessText(reason)});
}

std::string WhatHappened(const TriedPort& port) {
    const IdentifyOutcome& outcome = port.outcome;
    switch (outcome.stage) {
        case IdentifyStage::NotOpened:
            // Leaves the switch for the access reason below; the other stages return their own
            // sentence.
            break;
        case IdentifyStage::LineNotSet:
            return "opened, but the line settings could not be made";
        case IdentifyStage::NoAnswer:
            // Names both rates instead of outcome.baud: when both attempts end in silence,
            // Furthest keeps the earlier one, so baud would read 38400 and hide that 9600 was
            // tried too.
            return "opened, but nothing answered at 38400 or 9600 baud";
        case IdentifyStage::ForeignAnswer:
            return Concat({"something answered ", AtBaud(outcome.baud),
                           ", but not in the electronics' protocol"});
        case IdentifyStage::RequestsUnanswered:
            return Concat({"answered the sync ", AtBaud(outcome.baud),
                           ", but not the identification requests"});
        case IdentifyStage::FirmwareRejected:
            return Concat({"answered ", AtBaud(outcome.baud), " with firmware version ",
                           FormatHex(outcome.value, kVersionDigits),
                           ", which this program does not support"});
        case IdentifyStage::UnknownModel:
            return Concat({"answered ", AtBaud(outcome.baud), ", but its version word ",
                           FormatHex(outcome.value, kVersionDigits), " names no known model"});
        case IdentifyStage::SettingsUnreadable: {
            const auto type = ElectronicsTypeOf(outcome.typeCode);
            // A type code that ElectronicsTypeOf does not know falls back to a general name, so
            // the empty result is not dereferenced.
            return Concat({type ? type->name : std::string_view("the electronics"), " answered ",
                           AtBaud(outcome.baud), ", but its settings could not be read"});
        }
        case IdentifyStage::Identified:
            return "found";
    }
    return WhyNotOpened(port.access);
}

}  // namespace

std::string PollingText(int port) {
    return "Polling Com" + std::to_string(port) + "...";
}

std::string FoundText(std::string_view modelName, int port) {
    std::string text(modelName);
    text += kFoundTextSuffix;
    text += std::to_string(port);
    return text;
}

std::string TriedPortLine(const TriedPort& port) {
    std::string line = Concat({"COM", std::to_string(port.port)});
    // The path is empty when the port number led to no known path; the line then reads "COM2: ..."
    // without parentheses.
    if (!port.path.empty()) {
        line += Concat({" (", port.path, ")"});
    }
    return Concat({line, ": ", WhatHappened(port)});
}

std::string TriedPortsText(const std::vector<TriedPort>& ports, std::size_t mostLines) {
    if (ports.empty()) {
        return std::string(kNoPortTriedText);
    }
    std::string text = "Ports tried:";
    // A last line that would only say "and 1 more" names that port instead.
    const std::size_t shown = ports.size() <= mostLines + 1 ? ports.size() : mostLines;
    for (std::size_t i = 0; i < shown; ++i) {
        text += Concat({"\n", TriedPortLine(ports[i])});
    }
    // With mostLines at 10, 11 ports give 11 lines and no count, while 12 ports give ten lines and
    // "and 2 more".
    if (shown < ports.size()) {
        text += Concat({"\nand ", std::to_string(ports.size() - shown), " more"});
    }
    return text;
}

}  // namespace korvalin
