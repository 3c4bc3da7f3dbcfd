#pragma once
// The texts the electronics search shows on its splash, and what it tells about the ports it
// tried in vain.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/electronics/port_outcome.h"

namespace korvalin {

inline constexpr std::string_view kSearchCaption = "Searching for Korvalin Electronics...";
inline constexpr std::string_view kReconnectingText = "Trying to Communicate with Electronics...";
inline constexpr std::string_view kFoundTextSuffix = " electronics found on COM";

// After a search of a machine without a serial device (or a port map that names none).
inline constexpr std::string_view kNoPortTriedText = "No serial port was found to try.";
// How many tried ports the "Cannot Detect" prompt names before it only counts the rest.
inline constexpr std::size_t kMostTriedPortLines = 10;

// "Polling Com3..."
std::string PollingText(int port);
// "Orla-c electronics found on COM3"
std::string FoundText(std::string_view modelName, int port);

// "COM2 (/dev/ttyUSB1): opened, but nothing answered at 38400 or 9600 baud"
std::string TriedPortLine(const TriedPort& port);
// "Ports tried:" and a line for each port, at most `mostLines` of them and then "and 3 more";
// kNoPortTriedText when no port was tried.
std::string TriedPortsText(const std::vector<TriedPort>& ports,
                           std::size_t mostLines = kMostTriedPortLines);

}  // namespace korvalin
