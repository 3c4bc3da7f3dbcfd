// get, set and frequencies: the interpolation level and the output frequency or index mode, with
// the range rules and the lists of the window's prompts.

#include <algorithm>
#include <array>
#include <cctype>

#include "core/commands/interpolation_entry.h"
#include "core/commands/setting_choices.h"
#include "core/electronics/electronics_type.h"
#include "core/electronics/settings_readout.h"
#include "core/text/concat.h"
#include "core/text/number_parse.h"
#include "ctl_failure.h"
#include "one_shot_commands.h"

namespace korvalin::ctl {
namespace {

// The setting names that get and set pass to ChoiceArgument. Both commands test for
// "interpolation" and treat anything else as the frequency, so a third name here would need a
// branch of its own in each.
const std::array<std::string, 2> kSettings{"interpolation", "frequency"};

// The index modes by name, in the order of the window's list, whose texts are sentences.
constexpr std::array<std::string_view, 5> kIndexModeNames{
    "no-change", "clear-first", "clear-all", "subtract-clear-first", "subtract-clear-all"};

// A frequency's name is its item's text up to the dash: "12.5 MHz" of "12.5 MHz  - 50.0 ...".
std::string FrequencyName(const std::string& text) {
    // In "12.5 MHz  - 50.0" the search finds the second blank, at position 9, which leaves "12.5
    // MHz" with one blank that the next line removes. A text without a dash is kept whole, because
    // substr accepts npos as its length.
    std::string name = text.substr(0, text.find(" -"));
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// Compares whole strings, so "12.5" does not match "12.5 MHz". The casts are needed because
// tolower is undefined for negative char values.
bool SameText(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Turns items counted from 0 into the setting numbers users type: items 1 and 3 become "2, 4".
std::string NumbersOf(const std::vector<int>& items) {
    std::string numbers;
    for (const int item : items) {
        numbers += Concat({numbers.empty() ? "" : ", ", std::to_string(item + 1)});
    }
    return numbers;
}

std::string ModelName(int typeCode) {
    const std::optional<ElectronicsType> type = ElectronicsTypeOf(typeCode);
    return type ? std::string(type->name) : "unknown model";
}

// The readout text without the blank the window's box starts with.
std::string Trimmed(std::string text) {
    // For a text of blanks only, the search gives npos and erase clears the whole text.
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// The first key depends on the model, "index_mode" or "frequency", so a script has to look for
// either.
void AddFrequency(Report& report, const ElectronicsLink& link, int typeCode) {
    const bool indexMode = IsIndexModeModel(typeCode);
    const std::optional<std::string> text = FrequencyText(link.StateFreq(), typeCode);
    report.Add(indexMode ? "index_mode" : "frequency", indexMode ? "Index mode" : "Frequency",
               text ? Trimmed(*text) : std::string("unknown"));
    const std::optional<int> item = StateFreqItemOf(typeCode, link.StateFreq());
    // Setting numbers start at 1, which leaves 0 to say that the register matches no item of the
    // list.
    report.Add("setting", "Setting", static_cast<std::int64_t>(item ? *item + 1 : 0));
    // Only the low four bits are reported: a value of 0x1A gives 10.
    report.Add("register_code", "Register code", static_cast<std::int64_t>(link.StateFreq() & 0xF));
}

void AddInterpolation(Report& report, const ElectronicsLink& link) {
    // The register holds the level minus 1, so 255 is reported as 256.
    report.Add("interpolation", "Interpolation", static_cast<std::int64_t>(link.InterpDepth() + 1));
}

// Has to run before AddInterpolation, AddFrequency and ListReport, which take the link as const
// and report the values it holds.
void ReadSettingsOrFail(ElectronicsLink& link) {
    if (!link.ReadSettings()) {
        CommunicationFailed("The settings could not be read from the electronics.");
    }
}

// The model is checked first, so on index-mode electronics even a valid level is refused. The
// paths without a return rely on BadUsage not returning.
std::int32_t InterpolationDepth(const std::string& text, int typeCode) {
    if (IsIndexModeModel(typeCode)) {
        BadUsage("The " + ModelName(typeCode) + " electronics have no interpolation setting.");
    }
    const InterpolationEntry entry = CheckInterpolationEntry(text, typeCode);
    switch (entry.outcome) {
        case InterpolationEntry::Outcome::Accepted:
            return entry.depth;
        case InterpolationEntry::Outcome::OutOfRange:
            BadUsage(entry.message + ".");
        case InterpolationEntry::Outcome::NotInteger:
        case InterpolationEntry::Outcome::Cancelled:
            break;
    }
    BadUsage("The interpolation level must be an integer, not \"" + text + "\".");
}

// Exactly two words are required, so a frequency name typed without quotes, as in set frequency
// 12.5 MHz, makes three and is refused. The result refers into the command line, which has to
// outlive it.
const std::string& SetValue(const CommandLine& line) {
    if (line.arguments.size() != 2) {
        BadUsage("set needs a setting and a value, e.g. set interpolation 256.");
    }
    return line.arguments[1];
}

// One pass over the choices builds both forms of the result, the table for people and the list of
// objects for JSON, so they agree in order, numbering and mark.
Report ListReport(const ElectronicsLink& link, int typeCode) {
    const std::vector<SettingChoice> choices = SettingChoices(typeCode);
    const std::optional<int> present = StateFreqItemOf(typeCode, link.StateFreq());
    const bool indexMode = IsIndexModeModel(typeCode);
    std::size_t nameWidth = 0;
    for (const SettingChoice& choice : choices) {
        nameWidth = std::max(nameWidth, choice.name.size());
    }
    std::string text = Concat({indexMode ? "Index modes" : "Maximum output frequencies", " of the ",
                               ModelName(typeCode), " electronics (* the present one):\n"});
    std::vector<Report> settings;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const SettingChoice& choice = choices[i];
        // An empty optional equals no number, so no row is marked when the register matches no
        // item.
        const bool current = present == static_cast<int>(i);
        std::string line =
            Concat({current ? "* " : "  ", std::to_string(i + 1), "  ", choice.name});
        // The 7 is two columns for the mark, one digit, two blanks before the name and two after
        // it. With "subtract-clear-first", 20 characters long, the texts begin after 27 columns.
        // The max keeps resize from cutting a longer line.
        line.resize(std::max(line.size(), nameWidth + 7), ' ');
        text += Concat({line, choice.text, "\n"});
        Report setting;
        setting.Add("setting", "Setting", static_cast<std::int64_t>(i + 1));
        setting.Add("name", "Name", choice.name);
        setting.Add("text", "Text", choice.text);
        setting.Add("current", "Current", current);
        settings.push_back(std::move(setting));
    }
    Report report;
    report.Add("model", "Model", ModelName(typeCode));
    report.Add("kind", "Kind", std::string(indexMode ? "index_mode" : "frequency"));
    report.Add("settings", "Settings", std::move(settings));
    // Replaces only the label lines; the fields added above still make up the JSON.
    report.SetText(std::move(text));
    return report;
}

}  // namespace

std::vector<SettingChoice> SettingChoices(int typeCode) {
    const bool indexMode = IsIndexModeModel(typeCode);
    const std::vector<std::string> items = StateFreqPrompt(typeCode, 0).items;
    std::vector<SettingChoice> choices;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Index modes are paired with their short names by position, so kIndexModeNames has to
        // keep the order of the window's list. An item beyond those names falls back to its own
        // text up to the dash.
        const std::string name = indexMode && i < kIndexModeNames.size()
                                     ? std::string(kIndexModeNames[i])
                                     : FrequencyName(items[i]);
        choices.push_back({name, items[i]});
    }
    return choices;
}

// A number within the list wins over names: "3" gives item 2. A number outside it, such as 0, is
// not refused at once but compared with the names like other text, and fails at the end with the
// message that lists the choices.
int ChosenSetting(const std::string& text, std::span<const SettingChoice> choices,
                  const std::string& model) {
    const std::optional<std::int32_t> number = ParseInt32(text);
    if (number && *number >= 1 && static_cast<std::size_t>(*number) <= choices.size()) {
        return *number - 1;
    }
    // Collects each match instead of stopping at the first, since items that differ only after the
    // dash share a name. The full text can still tell them apart, and an item that matches by both
    // name and text is counted once.
    std::vector<int> named;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (SameText(text, choices[i].name) || SameText(text, choices[i].text)) {
            named.push_back(static_cast<int>(i));
        }
    }
    if (named.size() == 1) {
        return named.front();
    }
    if (named.size() > 1) {
        BadUsage(Concat({"\"", text, "\" names the settings ", NumbersOf(named), " of the ", model,
                         " electronics; give the setting number."}));
    }
    std::string names;
    for (const SettingChoice& choice : choices) {
        names += Concat({names.empty() ? "" : ", ", choice.name});
    }
    BadUsage(
        Concat({"The ", model, " electronics offer settings 1 to ", std::to_string(choices.size()),
                " (", names, "), not \"", text, "\"; korvalinctl frequencies lists them."}));
}

// Runs before the connection exists, so it can judge only the form of the arguments. Whether a
// value suits the model is decided later, in SetCommand.
void CheckSettingArguments(const CommandLine& line) {
    ChoiceArgument(line, kSettings);
    if (line.list) {
        if (line.subcommand != "set" || line.arguments.size() != 1 ||
            line.arguments.front() != "frequency") {
            BadUsage("--list belongs to set frequency only, without a value.");
        }
        // Leaves before SetValue, which would refuse the missing value that --list requires.
        return;
    }
    if (line.subcommand == "set") {
        // Called only for its check of the argument count; the value is not needed yet.
        SetValue(line);
    }
}

// Also serves set frequency --list. The settings are read first because the list marks the present
// one.
Report FrequenciesCommand(Connection& connection) {
    ElectronicsLink& link = connection.Link();
    ReadSettingsOrFail(link);
    return ListReport(link, connection.TypeCode());
}

Report GetCommand(Connection& connection, const CommandLine& line) {
    const std::string& setting = ChoiceArgument(line, kSettings);
    ElectronicsLink& link = connection.Link();
    ReadSettingsOrFail(link);
    Report report;
    if (setting == "interpolation") {
        AddInterpolation(report, link);
    } else {
        AddFrequency(report, link, connection.TypeCode());
    }
    return report;
}

// The value is checked completely before anything is written, so bad usage leaves the electronics
// as they were.
Report SetCommand(Connection& connection, const CommandLine& line) {
    const std::string& setting = ChoiceArgument(line, kSettings);
    const std::string& value = SetValue(line);
    ElectronicsLink& link = connection.Link();
    if (setting == "interpolation") {
        const std::int32_t depth = InterpolationDepth(value, connection.TypeCode());
        if (!link.WriteInterpolation(depth)) {
            CommunicationFailed("The electronics did not take the interpolation level.");
        }
    } else {
        const int item = ChosenSetting(value, SettingChoices(connection.TypeCode()),
                                       ModelName(connection.TypeCode()));
        // The position in the list is not what gets written: the model's own code for that item is
        // looked up first.
        const std::optional<std::int32_t> code = StateFreqCodeOf(connection.TypeCode(), item);
        if (!code || !link.WriteStateFreq(*code)) {
            CommunicationFailed("The electronics did not take the setting.");
        }
    }
    // Read back so that the report shows what the electronics now hold rather than what was asked
    // for. If this read fails, the run ends as a failure although the write has already been
    // accepted.
    ReadSettingsOrFail(link);
    Report report;
    AddInterpolation(report, link);
    AddFrequency(report, link, connection.TypeCode());
    return report;
}

}  // namespace korvalin::ctl
