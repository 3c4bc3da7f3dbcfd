// The program's own command line, read before the application object exists, so that --help
// and --version print and end without a display. Every other option belongs to Qt (-platform,
// -style, -geometry, ...), which takes its own out of the list when the application is made;
// whatever is left then is an error. No Qt here: the man page is written from these texts.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace korvalin {

enum class ProgramRequest { Run, Help, Version };

// The first --help (-h) or --version, not counting the values of Qt's options.
ProgramRequest ScanProgramArguments(int argc, const char* const* argv);

// The arguments Qt left: nothing, or the error to print before ending with status 2.
std::optional<std::string> LeftOverArgumentsError(int argc, const char* const* argv);

struct ProgramOptionHelp {
    std::string_view term;
    std::string_view text;
};

inline constexpr std::string_view kProgramSummary =
    "set up and diagnose optical position encoders and their electronics";
inline constexpr std::string_view kProgramDescription =
    "Finds the encoder electronics on a serial port (COM1, COM2, ...: the machine's serial "
    "devices, USB adapters first) and shows their live data: position, alarms and signal "
    "level, the encoder signal as a Lissajous figure, signal strength against position, and "
    "position and velocity against time. It changes their settings and records, replays, "
    "saves and loads samples; without electronics it reviews data files (demonstration "
    "mode).";

std::span<const ProgramOptionHelp> ProgramOptions();
// What the option list says of Qt's other options.
std::string_view OtherQtOptionsText();
std::span<const ProgramOptionHelp> ProgramEnvironment();
std::span<const ProgramOptionHelp> ProgramFiles();

std::string ProgramHelpText();
// The name and version, the serial command library's version as the about box gives it
// (from DLLVersion), and the copyright.
std::string ProgramVersionText(std::string_view dllVersionText);

}  // namespace korvalin
