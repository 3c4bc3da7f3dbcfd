#include "ctl_texts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/text/concat.h"
#include "help_columns.h"

namespace korvalin::ctl {
namespace {

// One row a subcommand, all alike: the usage and help texts are built from this table.
constexpr std::array kSubcommands{
    SubcommandHelp{"scan", "", "find the electronics and name the port",
                   "Searches the serial ports in turn until electronics answer and names the "
                   "model and the port. Ports that exist but could not be opened are listed with "
                   "the reason (often missing rights: see the group dialout)."},
    SubcommandHelp{"info", "", "read the electronics information",
                   "Prints the model, the firmware version and the version word (hexadecimal), "
                   "the power-on time in hours, the power-on cycles, the baud rate and the port."},
    SubcommandHelp{"status", "", "read the live status once",
                   "Reads the electronics for a moment as the Status and Setup view does and "
                   "prints the position in counts, the two A/D readings, the status word, the "
                   "signal magnitude averaged over four samples with its level band, the red, "
                   "yellow and over-signal alarms, and the index state."},
    SubcommandHelp{"get", "interpolation|frequency", "read a setting",
                   "interpolation: the interpolation level (the register plus 1).\n\n"
                   "frequency: the maximum output frequency with its setting number, or on "
                   "index-mode electronics the index mode, as the window shows it."},
    SubcommandHelp{"set", "interpolation N | frequency SETTING|--list", "change a setting",
                   "interpolation N: an integer from 4 to 256, or to 1024 on the models that "
                   "interpolate that far. Index-mode electronics have no interpolation setting.\n\n"
                   "frequency SETTING: an item of the window's list by its setting number, 1 to 6 "
                   "(1 to 8 on the eight-step models), or by its name in either case: the "
                   "frequency as the list begins it (\"12.5 MHz\", quoted for the shell), or on "
                   "index-mode electronics the index mode: no-change, clear-first, clear-all, "
                   "subtract-clear-first, subtract-clear-all. The item's whole text is taken too. "
                   "frequency --list lists them, as the subcommand frequencies does.\n\n"
                   "The settings are read back and printed. Changing them while a controller "
                   "runs in closed loop is not recommended."},
    SubcommandHelp{"frequencies", "", "list the settings that set frequency takes",
                   "Lists the window's maximum output frequency list for the electronics found, "
                   "or on index-mode electronics its index mode list: each item's setting number, "
                   "its name and the window's text, the present setting marked with *."},
    SubcommandHelp{"center-index", "", "centre the index pulse in the index mark",
                   "Starts the centring. Then move the sensor past the scale's index mark in each "
                   "direction; the electronics align the index pulse with the A-quad-B outputs."},
    SubcommandHelp{"zero", "", "zero the hardware position counter",
                   "Zeroes the position count in the electronics. Not while a controller uses "
                   "the position in closed loop."},
    SubcommandHelp{"reset", "", "software system reset",
                   "Resets the electronics, which clears their data registers, and waits for "
                   "them to come back. Not while another device or program uses them."},
    SubcommandHelp{"registers", "", "read the engineering display's values once",
                   "Prints the twenty register and counter values of the engineering display in "
                   "hexadecimal, each with its name."},
    SubcommandHelp{"stream", "lissajous|strength|position [--seconds S]",
                   "write samples as CSV or JSON lines",
                   "Acquires as the plot view of the same name does for S seconds (default 5, "
                   "at most 86400) and writes CSV to standard output: a header line, then one "
                   "sample a line, with the columns and units of the data files.\n\n"
                   "lissajous: xAD,yAD,Mag,Angle,Time with the 16-bit patterns 0 to 65535.\n\n"
                   "strength: Pos,xAD,yAD,Time.\n\n"
                   "position: Pos,Vel,Time.\n\n"
                   "Pos is in counts, Vel in counts per second, Time in seconds since the "
                   "previous sample.\n\n"
                   "With --json: one JSON object a line instead, the columns as keys and the "
                   "numbers as numbers, without the header line.\n\n"
                   "Ctrl-C, SIGTERM or a reader that closes the pipe stop the stream early: the "
                   "electronics are stopped as at the end of S seconds, every sample so far is "
                   "written as a whole line, and the exit status is 130, 143 or 141."},
    SubcommandHelp{
        "check", "[--seconds S] [--profile FILE] [--report FILE.html]",
        "check an installation as the installation assistant does",
        "Takes the measurements of the window's installation assistant while the axis moves "
        "over its travel by its own motion: first the signal strength over the travel, then "
        "the signal quality along it (the X and Y offsets in % of full scale, the amplitude "
        "ratio Y/X and the phase error, of ellipses fitted to the Lissajous points). Each "
        "measurement takes S seconds (default 10), in which the axis must cover its travel. On "
        "the models with an index mark the index centring follows, watched until the "
        "electronics report the index centred or the profile's index time-out has passed.\n\n"
        "Each figure is judged Pass, Marginal or Fail by the acceptance profile: acceptance.ini "
        "in the settings folder ($XDG_CONFIG_HOME/korvalin, by default ~/.config/korvalin), "
        "written with the defaults when missing, or FILE with --profile. A value that cannot be "
        "used is replaced by its default; "
        "standard error says which, and so does the report.\n\n"
        "Prints a table of the checks with their figures and verdicts and the overall verdict; "
        "with --json the report as one JSON object instead. --report FILE.html writes the "
        "report as a self-contained HTML page and its JSON beside it (FILE.json).\n\n"
        "Nothing is changed on the electronics but the index centring: no setting, no adaptive "
        "correction. The exit status is 0 when every verdict is Pass and 5 when one is "
        "Marginal or Fail. Ctrl-C or SIGTERM stop the check without a report (130, 143)."},
};

constexpr std::array kOptions{
    OptionHelp{"--port N", "use COMN (1 to 256) instead of searching; also --port=N"},
    OptionHelp{"--device PATH",
               "use the serial device PATH instead of searching; also --device=PATH"},
    OptionHelp{"--json",
               "print the result as JSON: one object (for scan a list of what was found, empty "
               "when nothing is; for stream one object a line); a failure prints {\"error\": "
               "SENTENCE, \"exit\": STATUS} besides the sentence on standard error"},
    OptionHelp{"--seconds S",
               "how long stream acquires, and how long each measurement of check takes; also "
               "--seconds=S"},
    OptionHelp{"--profile FILE", "check: the acceptance profile to judge by; also --profile=FILE"},
    OptionHelp{"--report FILE.html",
               "check: write the report there, and its JSON beside it; also --report=FILE.html"},
    OptionHelp{"-h, --help", "print the help of korvalinctl or of one subcommand"},
    OptionHelp{"-V, --version", "print the name and version of korvalinctl"},
    OptionHelp{"--",
               "end the options: the words after it are the subcommand and its arguments "
               "(a negative number is a value anyway, as in set interpolation -5)"},
};

constexpr std::array kExitStatuses{
    OptionHelp{"0", "done"},
    OptionHelp{"2", "bad usage, or a value outside the allowed range"},
    OptionHelp{"3", "no electronics found"},
    OptionHelp{"4",
               "communication with the electronics failed, or the output could not be written"},
    OptionHelp{"5", "check: a verdict was Marginal or Fail"},
    OptionHelp{"130, 143, 141",
               "stream or check stopped early by SIGINT (Ctrl-C) or SIGTERM, a stream by a "
               "closed pipe too"},
};

// Columns of the help texts.
constexpr std::size_t kSubcommandColumn = 16;
// Serves the options and the exit statuses alike. The longest terms, such as "-V, --version" and
// "130, 143, 141", have 13 characters and reach 15 with the two blanks before them, which keeps
// them clear of the text.
constexpr std::size_t kOptionColumn = 18;
constexpr std::size_t kDetailsIndent = 4;

}  // namespace

// The span and the views in its rows point at static data, so they stay valid for the whole run
// and a caller needs no copy.
std::span<const SubcommandHelp> Subcommands() {
    return kSubcommands;
}

std::span<const OptionHelp> Options() {
    return kOptions;
}

std::span<const OptionHelp> ExitStatuses() {
    return kExitStatuses;
}

// The match is exact and case-sensitive, and an empty name finds nothing because no row has one.
// The row is returned by value, which copies only its four views, not the text behind them.
std::optional<SubcommandHelp> FindSubcommand(std::string_view name) {
    const auto found = std::ranges::find(kSubcommands, name, &SubcommandHelp::name);
    if (found == kSubcommands.end()) {
        return std::nullopt;
    }
    return *found;
}

// The paragraphs are views into the caller's text, which has to outlive them. For "a\n\nb" the
// first pass takes "a" and leaves "b", and the second takes "b" and leaves nothing, which ends the
// loop. An empty text gives no paragraphs, and a separator at the very end adds no empty one.
std::vector<std::string_view> ParagraphsOf(std::string_view text) {
    std::vector<std::string_view> paragraphs;
    while (!text.empty()) {
        const std::size_t end = text.find("\n\n");
        paragraphs.push_back(text.substr(0, end));
        // The last paragraph needs its own case: npos + 2 wraps round to 1, so substr would return
        // the text from its second character and the loop would go over it again.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 2);
    }
    return paragraphs;
}

std::string ProgramUsage() {
    using help_text::HelpColumns;
    std::string text = "Usage: korvalinctl [OPTIONS] SUBCOMMAND [ARGUMENTS]\n\n";
    // An empty term and column 0 ask for running text at the left margin instead of two columns.
    text += HelpColumns("", kProgramDescription, 0) + "\nSubcommands:\n";
    for (const SubcommandHelp& help : kSubcommands) {
        // The two blanks belong to the term and count towards the column: "  center-index", the
        // longest, is 14 wide and leaves two before column 16. A longer subcommand name calls for
        // a wider column.
        text += HelpColumns(Concat({"  ", help.name}), help.summary, kSubcommandColumn);
    }
    text += "\nOptions:\n";
    for (const OptionHelp& option : kOptions) {
        text += HelpColumns(Concat({"  ", option.option}), option.text, kOptionColumn);
    }
    text += "\nExit status:\n";
    for (const OptionHelp& status : kExitStatuses) {
        text += HelpColumns(Concat({"  ", status.option}), status.text, kOptionColumn);
    }
    text += "\n'korvalinctl SUBCOMMAND --help' describes one subcommand.\n";
    return text;
}

// Takes a row rather than a name, so looking up the name and refusing an unknown one stay with the
// caller.
std::string SubcommandUsage(const SubcommandHelp& help) {
    using help_text::HelpColumns;
    const std::string usage = Concat({"Usage: korvalinctl [OPTIONS] ", help.name});
    // The synopsis begins one blank after the name, and that position is passed as its column so
    // that a long synopsis continues below its own start. For get the usage part is 32 characters
    // long, which makes the column 33. Without a synopsis the line ends at the name.
    std::string text =
        help.synopsis.empty() ? usage + "\n" : HelpColumns(usage, help.synopsis, usage.size() + 1);
    // The summary is stored without a full stop because the program help lists it as a bare
    // phrase; here it stands as a sentence.
    text += Concat({"\n", help.summary, ".\n"});
    // Each paragraph is laid out by itself and preceded by a line feed, which keeps the blank
    // lines that ParagraphsOf removed.
    for (const std::string_view paragraph : ParagraphsOf(help.details)) {
        text += Concat({"\n", HelpColumns("", paragraph, kDetailsIndent)});
    }
    // The same line closes the help of every subcommand, so it names only general options. An
    // option that belongs to one subcommand, such as --seconds of stream, has its place in that
    // row's synopsis.
    text += "\nOptions: --port N, --device PATH, --json (see korvalinctl --help).\n";
    return text;
}

}  // namespace korvalin::ctl
