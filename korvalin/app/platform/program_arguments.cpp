/*
 * Holds the help texts as constant tables and reads the command line in two passes around the
 * making of the application object. The scan before it looks just for help and version requests
 * and leaves the arguments as they are; the check after it reports what Qt did not take out. The
 * same tables feed --help and, through the span accessors, the man page, so a change to an entry
 * reaches both. The tables are static, so the spans and views handed out stay valid for the whole
 * run.
 */
#include "platform/program_arguments.h"

#include <algorithm>
#include <array>

#include "core/program_version.h"
#include "help_columns.h"

namespace korvalin {

namespace {

using help_text::HelpColumns;

// The longest option term, -geometry WxH+X+Y, takes 19 characters with its indent of two, so the
// option terms stay short of this column.
constexpr std::size_t kProgramHelpColumn = 22;

// Qt's options that take the next argument as their value, with one dash or two.
constexpr std::array<std::string_view, 14> kQtOptionsWithValue{
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "title",         "name",
    "style",           "stylesheet"};

constexpr ProgramOptionHelp kProgramOptions[] = {
    {"-h, --help", "print this help and end"},
    {"--version", "print the program's version and end"},
    {"-platform NAME", "Qt's platform plug-in: xcb (X11), wayland, or offscreen (no display)"},
    {"-style NAME", "Qt's widget style, e.g. fusion"},
    {"-geometry WxH+X+Y", "size and place of the main window (X11)"},
};

constexpr ProgramOptionHelp kProgramEnvironment[] = {
    {"BVCMDS_PORTS",
     "the map of COM numbers to devices, e.g. 3=/dev/ttyUSB0;4=/dev/ttyS0; without it the "
     "serial devices of the machine, USB adapters first"},
    {"XDG_CONFIG_HOME", "the settings live in its folder korvalin (default ~/.config/korvalin)"},
    {"QT_QPA_PLATFORM", "Qt's platform plug-in, as -platform"},
};

constexpr ProgramOptionHelp kProgramFiles[] = {
    {"~/.config/korvalin/korv2.ini", "the program's settings"},
    {"~/.config/korvalin/grating2.ini", "the list of gratings"},
    {"/usr/share/korvalin/help", "the help pages the Help menu opens"},
};

constexpr std::string_view kOtherQtOptions =
    "Qt's other options are accepted too, such as -reverse or -stylesheet FILE.";

// The two-dash test comes first, because --style also starts with one dash and would keep the
// other. So -style and --style both match the name style, while a bare style does not. The rest
// must be equal to the name: -style=fusion does not match, and the argument after it is then not
// taken for a value.
bool IsOption(std::string_view argument, std::string_view name) {
    if (argument.starts_with("--")) {
        argument.remove_prefix(2);
    } else if (argument.starts_with("-")) {
        argument.remove_prefix(1);
    } else {
        return false;
    }
    return argument == name;
}

bool TakesValue(std::string_view argument) {
    return std::ranges::any_of(kQtOptionsWithValue, [argument](std::string_view name) {
        return IsOption(argument, name);
    });
}

void AddSection(std::string& out, std::string_view heading,
                std::span<const ProgramOptionHelp> entries) {
    out.append("\n").append(heading).append(":\n");
    for (const auto& entry : entries) {
        out += HelpColumns("  " + std::string(entry.term), entry.text, kProgramHelpColumn);
    }
}

}  // namespace

// Starts at 1, past the program's name. The first request found wins, so --version --help prints
// the version.
ProgramRequest ScanProgramArguments(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            return ProgramRequest::Help;
        }
        if (argument == "--version") {
            return ProgramRequest::Version;
        }
        // Skips the option's value, which may look like a request: in -title --help the second
        // word is a window title, and the scan returns Run. When the option comes last, the index
        // passes argc and the loop ends without reading further.
        if (TakesValue(argument)) {
            ++i;
        }
    }
    return ProgramRequest::Run;
}

// Meaningful only once the QApplication exists, since its constructor removes Qt's options from
// argv and lowers argc. What remains at index 1 is the first unknown argument; later ones are not
// named.
std::optional<std::string> LeftOverArgumentsError(int argc, const char* const* argv) {
    if (argc <= 1) {
        return std::nullopt;
    }
    return "korvalin: unknown argument '" + std::string(argv[1]) + "'\nTry korvalin --help\n";
}

std::span<const ProgramOptionHelp> ProgramOptions() {
    return kProgramOptions;
}

std::string_view OtherQtOptionsText() {
    return kOtherQtOptions;
}

std::span<const ProgramOptionHelp> ProgramEnvironment() {
    return kProgramEnvironment;
}

std::span<const ProgramOptionHelp> ProgramFiles() {
    return kProgramFiles;
}

std::string ProgramHelpText() {
    std::string out = "Usage: korvalin [OPTION]...\n\n";
    out += HelpColumns("", kProgramDescription, 0);
    AddSection(out, "Options", ProgramOptions());
    out += HelpColumns("", kOtherQtOptions, 2);
    AddSection(out, "Environment", ProgramEnvironment());
    AddSection(out, "Files", ProgramFiles());
    return out;
}

// The serial library's version comes in as text, so nothing here has to call that library.
std::string ProgramVersionText(std::string_view dllVersionText) {
    using namespace program_version;
    return "korvalin " + std::string(kFileVersion) + " (" + std::string(kProductName) + ")\n" +
           std::string(dllVersionText) + "\n" + std::string(kLegalCopyright) + "\n";
}

}  // namespace korvalin
