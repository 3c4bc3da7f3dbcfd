/*
 * Carries out one control line on a running simulator and returns the reply. The line is cut into
 * words, the first selects the port, and the rest is either a single command word or a list of
 * pairs. Pairs are tried on a copy of the port's settings, which is handed to the port only after
 * the last pair was accepted. Failures come back as reply text, so a mistyped line does not end
 * the tool.
 */
#include "control_lines.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "settings.h"

namespace korvalin::sim::tool {

namespace {

// The words are views into the line, so they must not outlive it. A carriage return counts as a
// blank, so "3 baud=9600\r" gives "3" and "baud=9600".
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        // After trailing blanks nothing is left to collect; without this test an empty word would
        // be added.
        if (i > start) {
            out.push_back(line.substr(start, i - start));
        }
    }
    return out;
}

std::string describe(const Counters& c) {
    std::ostringstream out;
    out << "syncs " << c.syncs << ", bad frames " << c.badFrames << ", wrong baud " << c.wrongBaud
        << ", bytes sent " << c.bytesSent << ", streamed " << c.bytesStreamed << ", stream stops "
        << c.streamStops << "; frames:";
    for (std::size_t command = 0; command < c.framesByCommand.size(); ++command) {
        // Only commands that were seen are listed, by their code in hexadecimal: four frames of
        // command 0x60 print as " 60=4".
        if (c.framesByCommand[command] != 0) {
            char entry[32];
            std::snprintf(entry, sizeof entry, " %02zX=%llu", command,
                          static_cast<unsigned long long>(c.framesByCommand[command]));
            out << entry;
        }
    }
    return out.str();
}

std::string applyChanges(Port& port, const std::vector<std::string_view>& pairs) {
    // Starting from the port's present settings keeps everything that the line does not name.
    PortSettings settings{port.config(), port.faults()};
    for (auto pair : pairs) {
        // Only the first equals sign separates; later ones belong to the value.
        const auto equals = pair.find('=');
        if (equals == std::string_view::npos) {
            return "expected SETTING=VALUE, got '" + std::string(pair) + "'";
        }
        const auto name = pair.substr(0, equals);
        const auto value = pair.substr(equals + 1);
        // Silence is an action and not a table setting, so it reaches the port at once instead of
        // waiting for the other pairs.
        if (name == "silence") {
            int ms = 0;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), ms);
            // The number must fill the whole value: "500" is taken, while "500ms", an empty value
            // and one too large for an int are refused.
            if (error != std::errc() || end != value.data() + value.size() || ms < 0) {
                return "bad value '" + std::string(value) + "' for silence";
            }
            port.silenceFor(Milliseconds(ms));
            continue;
        }
        const SettingInfo* info = findSetting(name);
        // An unknown name gives a null info and passes this test, so that applySetting words the
        // error.
        if (info && !info->atRunTime) {
            return std::string(name) + " cannot change while the port serves";
        }
        if (auto error = applySetting(settings, name, value)) {
            return *error;
        }
    }
    // Reached only when every pair was accepted. The parts are handed over one by one, whether
    // named or not; the kind and the noise seed are not among them.
    port.setIdentity(settings.config.identity);
    port.setBaud(settings.config.baud);
    port.setPacing(settings.config.pacing);
    port.setTimings(settings.config.timings);
    port.setModel(settings.config.model);
    port.setFaults(settings.faults);
    return "COM" + std::to_string(port.com()) + " set";
}

}  // namespace

std::string runControlLine(Simulator& simulator, std::string_view line) {
    const auto parts = words(line);
    if (parts.empty()) {
        return {};
    }
    int com = 0;
    const auto [end, error] =
        std::from_chars(parts[0].data(), parts[0].data() + parts[0].size(), com);
    if (error != std::errc() || end != parts[0].data() + parts[0].size()) {
        return "a control line starts with the COM number";
    }
    Port* port = nullptr;
    try {
        // An exception for an unserved number is turned into a reply here, so serving goes on.
        port = &simulator.port(com);
    } catch (const std::out_of_range&) {
        return "COM" + std::to_string(com) + " is not simulated";
    }
    // The command words count only when they stand alone after the number. "3 hangup now" falls
    // through to the pairs and is answered with "expected SETTING=VALUE, got 'hangup'".
    if (parts.size() == 2 && parts[1] == "hangup") {
        port->hangUp();
        return "COM" + std::to_string(com) + " hung up";
    }
    if (parts.size() == 2 && parts[1] == "comeback") {
        port->comeBack();
        return "COM" + std::to_string(com) + " is back";
    }
    if (parts.size() == 2 && parts[1] == "counters") {
        return "COM" + std::to_string(com) + ": " + describe(port->counters());
    }
    return applyChanges(*port, {parts.begin() + 1, parts.end()});
}

}  // namespace korvalin::sim::tool
