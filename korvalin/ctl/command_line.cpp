#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "core/text/number_parse.h"
#include "ctl_failure.h"

namespace korvalin::ctl {
namespace {

// One option word: "--port=3" is the option "--port" with the value "3" attached.
struct OptionWord {
    // Both views point into the word that was split, so that string has to outlive them.
    std::string_view name;
    std::optional<std::string_view> attached;
};

OptionWord SplitOption(std::string_view word) {
    const std::size_t equals = word.find('=');
    // Only the first '=' splits, so "--device=a=b" attaches "a=b", which DeviceOf then refuses. A
    // short option is never split: "-h=1" keeps its whole text as the name and is reported as
    // unknown. "--port=" attaches an empty value, which is not the same as a missing one.
    if (!word.starts_with("--") || equals == std::string_view::npos) {
        return {word, std::nullopt};
    }
    return {word.substr(0, equals), word.substr(equals + 1)};
}

// "-5" and "-.5" are values; "-" alone is a word too (no option is called that).
bool IsOptionWord(std::string_view word) {
    if (word.size() < 2 || word.front() != '-') {
        return false;
    }
    // isdigit is undefined for negative values, which a plain char can hold for bytes above 0x7f.
    const auto second = static_cast<unsigned char>(word[1]);
    return std::isdigit(second) == 0 && second != '.';
}

int PortOf(const std::string& text) {
    const std::optional<std::int32_t> port = ParseInt32(text);
    // Both ends are allowed: 1 and 256 pass, 0 and 257 are refused, as is text that does not
    // parse.
    if (!port || *port < kFirstPort || *port > kLastPort) {
        BadUsage("The port must be a number from " + std::to_string(kFirstPort) + " to " +
                 std::to_string(kLastPort) + ", not \"" + text + "\".");
    }
    return *port;
}

// The library's port map is written "N=PATH;...": a path holding either separator would
// name another device than the one given.
std::string DeviceOf(const std::string& path) {
    if (path.empty() || path.find_first_of(";=") != std::string::npos) {
        BadUsage("The device path \"" + path + "\" cannot be used (empty, or with ';' or '=').");
    }
    return path;
}

std::string FileOf(std::string_view option, const std::string& path) {
    if (path.empty()) {
        BadUsage(std::string(option) + " needs a file name.");
    }
    return path;
}

double SecondsOf(const std::string& text) {
    const std::optional<double> seconds = ParseReal(text);
    // Written as a negated "above 0" so that NaN, which fails every ordering comparison, is
    // refused as well. 86400 itself passes.
    if (!seconds || !(*seconds > 0.0) || *seconds > kMaxStreamSeconds) {
        BadUsage("The seconds must be a number above 0 and at most 86400, not \"" + text + "\".");
    }
    return *seconds;
}

// Reads one option word and, when asked, its value. It refers to the caller's loop index, so ask
// for a value at most once per option: a second call would take another word.
class OptionReader {
  public:
    OptionReader(std::span<const std::string> words, std::size_t& i)
        : words_(words), i_(i), option_(SplitOption(words[i])) {}

    std::string_view Name() const { return option_.name; }

    // The attached value, or the next word whatever it looks like ("--seconds -1" is a value).
    std::string Value() const {
        if (option_.attached) {
            return std::string(*option_.attached);
        }
        if (i_ + 1 >= words_.size()) {
            BadUsage(std::string(option_.name) + " needs a value.");
        }
        // The index is a reference, so even this const method moves the caller's loop. For the
        // words "--port", "3" with the index at 0 it returns "3" and leaves the index at 1; the
        // loop's own increment then steps past the value.
        return words_[++i_];
    }

    bool Flag() const {
        // "--json=1" is refused rather than read as true.
        if (option_.attached) {
            BadUsage(std::string(option_.name) + " takes no value.");
        }
        return true;
    }

  private:
    std::span<const std::string> words_;
    std::size_t& i_;
    OptionWord option_;
};

void TakeOption(std::span<const std::string> words, std::size_t& i, CommandLine& line) {
    const OptionReader option(words, i);
    const std::string_view name = option.Name();
    if (name == "-h" || name == "--help") {
        line.help = option.Flag();
    } else if (name == "-V" || name == "--version") {
        line.version = option.Flag();
    } else if (name == "--json") {
        line.json = option.Flag();
    } else if (name == "--list") {
        line.list = option.Flag();
    } else if (name == "--port") {
        line.port = PortOf(option.Value());
    } else if (name == "--device") {
        line.device = DeviceOf(option.Value());
    } else if (name == "--seconds") {
        line.seconds = SecondsOf(option.Value());
    } else if (name == "--profile") {
        line.profile = FileOf(name, option.Value());
    } else if (name == "--report") {
        line.report = FileOf(name, option.Value());
    } else {
        BadUsage("Unknown option " + words[i] + ".");
    }
}

void CheckCombination(const CommandLine& line) {
    if (line.port && line.device) {
        BadUsage("Give either --port or --device, not both.");
    }
    if (line.seconds && line.subcommand != "stream" && line.subcommand != "check") {
        BadUsage("--seconds belongs to stream and check only.");
    }
    if ((line.profile || line.report) && line.subcommand != "check") {
        BadUsage(std::string(line.profile ? "--profile" : "--report") + " belongs to check only.");
    }
    if (line.list && line.subcommand != "set") {
        BadUsage("--list belongs to set frequency only.");
    }
}

// Keeps the first failure and goes on, so that the words after it still count.
template <typename Step>
void Noting(std::optional<std::string>& badUsage, Step&& step) {
    try {
        // Only CtlFailure is noted; other exceptions, such as a failed allocation, pass through to
        // the caller.
        step();
    } catch (const CtlFailure& failure) {
        if (!badUsage) {
            badUsage = failure.what();
        }
    }
}

}  // namespace

ReadWords ReadCommandLine(std::span<const std::string> words) {
    ReadWords read;
    CommandLine& line = read.line;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // The first "--" is dropped. A later one counts as an ordinary word, because the options
        // have already ended.
        if (!optionsEnded && words[i] == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && IsOptionWord(words[i])) {
            Noting(read.badUsage, [&] { TakeOption(words, i, line); });
        } else if (line.subcommand.empty()) {
            line.subcommand = words[i];
        } else {
            line.arguments.push_back(words[i]);
        }
    }
    // Checked after the loop because an option may stand before its subcommand: in "--seconds 5
    // stream" the subcommand is not known yet when the seconds are read.
    Noting(read.badUsage, [&] { CheckCombination(line); });
    return read;
}

CommandLine ParseCommandLine(std::span<const std::string> words) {
    ReadWords read = ReadCommandLine(words);
    if (read.badUsage) {
        BadUsage(*read.badUsage);
    }
    // A member of a local is not moved on return by itself; without the explicit move the strings
    // would be copied.
    return std::move(read.line);
}

// The reference returned points into the line's arguments, so the line has to outlive its use.
// Only the first argument is looked at; further ones are not refused here.
const std::string& ChoiceArgument(const CommandLine& line, std::span<const std::string> choices) {
    std::string list;
    for (const std::string& choice : choices) {
        list += (list.empty() ? "" : "|") + choice;
    }
    if (line.arguments.empty() ||
        std::ranges::find(choices, line.arguments.front()) == choices.end()) {
        BadUsage(line.subcommand + " needs one of " + list + ".");
    }
    return line.arguments.front();
}

}  // namespace korvalin::ctl
