/*
 * Turns a port number into a device path. If the environment variable is set, its text is split
 * into number=path entries and it alone decides; otherwise the serial devices in a directory are
 * sorted by kind and number, and the port number is a position in that list. Nothing is cached:
 * each lookup parses or lists again, so without the variable a number can move to another device
 * when one is plugged in or removed.
 */
#include "port_map.h"

#include <dirent.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>

namespace bvcmds {
namespace {

// The result is a view into the caller's text, so it must not outlive it. Text of blanks only
// becomes empty.
std::string_view trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Accepts digits only, so signs and inner blanks are refused. With at most three digits the
// conversion cannot overflow, which is why its result is not checked. Leading zeros are allowed:
// 03 is the same port as 3.
std::optional<int> parsePortNumber(std::string_view text) {
    if (text.empty() || text.size() > 3 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value < kFirstPort || value > kLastPort) {
        return std::nullopt;
    }
    return value;
}

// Serial device groups in COM order; everything else in /dev is ignored.
constexpr std::array<std::string_view, 7> kSerialPrefixes = {"ttyUSB", "ttyACM", "ttyS",  "ttyAMA",
                                                             "ttymxc", "ttySAC", "rfcomm"};

// group is the index in kSerialPrefixes and the first sort key. The number is kept as a number so
// that ttyUSB10 sorts after ttyUSB2.
struct SerialName {
    std::size_t group;
    unsigned long number;
    std::string name;
};

std::optional<SerialName> classify(const std::string& name) {
    for (std::size_t group = 0; group < kSerialPrefixes.size(); ++group) {
        const std::string_view prefix = kSerialPrefixes[group];
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        unsigned long number = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The digits must reach to the end of the name. For ttySAC0 the prefix ttyS matches first
        // and leaves AC0, which fails here; the loop goes on and finds ttySAC with number 0.
        if (error == std::errc() && end == digits.data() + digits.size()) {
            return SerialName{group, number, name};
        }
    }
    return std::nullopt;
}

// Splits at the first equals sign, so a path may contain others. A bad entry is recorded with the
// first reason that applies and does not stop the parsing. When a number occurs twice, the earlier
// entry wins.
void addEntry(ParsedPortMap& map, std::string_view entry) {
    const auto reject = [&](PortMapRejection reason) {
        map.rejected.push_back({std::string(entry), reason});
    };
    const std::size_t equals = entry.find('=');
    if (equals == std::string_view::npos) {
        return reject(PortMapRejection::MissingEquals);
    }
    const std::optional<int> port = parsePortNumber(trim(entry.substr(0, equals)));
    if (!port) {
        return reject(PortMapRejection::BadNumber);
    }
    const std::string_view path = trim(entry.substr(equals + 1));
    if (path.empty()) {
        return reject(PortMapRejection::EmptyPath);
    }
    const bool taken = std::any_of(map.entries.begin(), map.entries.end(),
                                   [&](const PortMapEntry& e) { return e.port == *port; });
    if (taken) {
        return reject(PortMapRejection::Duplicate);
    }
    map.entries.push_back({*port, std::string(path)});
}

}  // namespace

ParsedPortMap parsePortMap(std::string_view text) {
    ParsedPortMap map;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(';', start);
        // For the last entry end is npos; the length is then larger than the rest of the text, and
        // substr cuts it to fit.
        const std::string_view entry = trim(text.substr(start, end - start));
        if (!entry.empty()) {
            addEntry(map, entry);
        }
        if (end == std::string_view::npos) {
            break;
        }
        // After a trailing semicolon start equals the text size, which substr still accepts; the
        // empty entry is skipped.
        start = end + 1;
    }
    return map;
}

std::vector<std::string> orderSerialDevices(const std::vector<std::string>& names) {
    std::vector<SerialName> serial;
    for (const std::string& name : names) {
        if (auto classified = classify(name)) {
            serial.push_back(std::move(*classified));
        }
    }
    std::sort(serial.begin(), serial.end(), [](const SerialName& a, const SerialName& b) {
        if (a.group != b.group) {
            return a.group < b.group;
        }
        if (a.number != b.number) {
            return a.number < b.number;
        }
        return a.name < b.name;  // ttyS01 beside ttyS1: keep the order stable
    });
    std::vector<std::string> ordered;
    ordered.reserve(serial.size());
    for (SerialName& s : serial) {
        ordered.push_back(std::move(s.name));
    }
    return ordered;
}

// A directory that cannot be opened gives an empty list, not an error. Entries are chosen by name
// alone; whether one is a usable device shows only when it is opened.
std::vector<std::string> listSerialDevices(const std::string& directory) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
    if (!dir) {
        return names;
    }
    while (const dirent* entry = readdir(dir.get())) {
        // Copied at once, because the next readdir may overwrite the entry.
        names.emplace_back(entry->d_name);
    }
    std::vector<std::string> paths = orderSerialDevices(names);
    for (std::string& path : paths) {
        path = directory + "/" + path;
    }
    return paths;
}

std::optional<std::string> portPath(int port) {
    if (port < kFirstPort || port > kLastPort) {
        return std::nullopt;
    }
    // A variable that is set but does not name this port ends the search; the device list is not a
    // fallback.
    if (const char* configured = std::getenv(kPortsVariable)) {
        for (const PortMapEntry& entry : parsePortMap(configured).entries) {
            if (entry.port == port) {
                return entry.path;
            }
        }
        return std::nullopt;
    }
    const std::vector<std::string> devices = listSerialDevices();
    if (static_cast<std::size_t>(port) > devices.size()) {
        return std::nullopt;
    }
    // Ports count from 1: with ttyUSB0, ttyACM0 and ttyS0 present, port 3 is ttyS0.
    return devices[static_cast<std::size_t>(port - 1)];
}

}  // namespace bvcmds
