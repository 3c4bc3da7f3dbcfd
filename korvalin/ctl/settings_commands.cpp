// get and set: the interpolation level and the output frequency or index mode, with the range
// rules of the window's prompts.

#include <array>

#include "ctl_failure.h"
#include "korvalin/electronics_type.h"
#include "korvalin/interpolation_entry.h"
#include "korvalin/number_parse.h"
#include "korvalin/setting_choices.h"
#include "korvalin/settings_readout.h"
#include "one_shot_commands.h"

namespace korvalin::ctl {
namespace {

const std::array<std::string, 2> kSettings{"interpolation", "frequency"};

// The index modes by name, in the order of the window's list.
constexpr std::array<std::string_view, 5> kIndexModeNames{
    "no-change", "clear-first", "clear-all", "subtract-clear-first", "subtract-clear-all"};

std::string ModelName(int typeCode) {
    const std::optional<ElectronicsType> type = ElectronicsTypeOf(typeCode);
    return type ? std::string(type->name) : "unknown model";
}

// The readout text without the blank the window's box starts with.
std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

void AddFrequency(Report& report, const ElectronicsLink& link, int typeCode) {
    const bool indexMode = IsIndexModeModel(typeCode);
    const std::optional<std::string> text = FrequencyText(link.StateFreq(), typeCode);
    report.Add(indexMode ? "index_mode" : "frequency", indexMode ? "Index mode" : "Frequency",
               text ? Trimmed(*text) : std::string("unknown"));
    const std::optional<int> item = StateFreqItemOf(typeCode, link.StateFreq());
    report.Add("setting", "Setting", static_cast<std::int64_t>(item ? *item + 1 : 0));
    report.Add("register_code", "Register code", static_cast<std::int64_t>(link.StateFreq() & 0xF));
}

void AddInterpolation(Report& report, const ElectronicsLink& link) {
    report.Add("interpolation", "Interpolation", static_cast<std::int64_t>(link.InterpDepth() + 1));
}

void ReadSettingsOrFail(ElectronicsLink& link) {
    if (!link.ReadSettings()) {
        CommunicationFailed("The settings could not be read from the electronics.");
    }
}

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

// The list item a setting number (1 ...) or an index mode's name chooses.
int SettingItem(const std::string& text, int typeCode) {
    const std::size_t items = StateFreqPrompt(typeCode, 0).items.size();
    if (IsIndexModeModel(typeCode)) {
        for (std::size_t i = 0; i < kIndexModeNames.size(); ++i) {
            if (text == kIndexModeNames[i]) {
                return static_cast<int>(i);
            }
        }
    }
    const std::optional<std::int32_t> number = ParseInt32(text);
    if (!number || *number < 1 || static_cast<std::size_t>(*number) > items) {
        BadUsage("The " + ModelName(typeCode) + " electronics offer settings 1 to " +
                 std::to_string(items) + ", not \"" + text + "\".");
    }
    return *number - 1;
}

const std::string& SetValue(const CommandLine& line) {
    if (line.arguments.size() != 2) {
        BadUsage("set needs a setting and a value, e.g. set interpolation 256.");
    }
    return line.arguments[1];
}

}  // namespace

void CheckSettingArguments(const CommandLine& line) {
    ChoiceArgument(line, kSettings);
    if (line.subcommand == "set") {
        SetValue(line);
    }
}

Report GetCommand(Connection& connection, const CommandLine& line) {
    const std::string& setting = ChoiceArgument(line, kSettings);
    ElectronicsLink& link = *connection.link;
    ReadSettingsOrFail(link);
    Report report;
    if (setting == "interpolation") {
        AddInterpolation(report, link);
    } else {
        AddFrequency(report, link, connection.typeCode);
    }
    return report;
}

Report SetCommand(Connection& connection, const CommandLine& line) {
    const std::string& setting = ChoiceArgument(line, kSettings);
    const std::string& value = SetValue(line);
    ElectronicsLink& link = *connection.link;
    if (setting == "interpolation") {
        const std::int32_t depth = InterpolationDepth(value, connection.typeCode);
        if (!link.WriteInterpolation(depth)) {
            CommunicationFailed("The electronics did not take the interpolation level.");
        }
    } else {
        const int item = SettingItem(value, connection.typeCode);
        const std::optional<std::int32_t> code = StateFreqCodeOf(connection.typeCode, item);
        if (!code || !link.WriteStateFreq(*code)) {
            CommunicationFailed("The electronics did not take the setting.");
        }
    }
    ReadSettingsOrFail(link);
    Report report;
    AddInterpolation(report, link);
    AddFrequency(report, link, connection.typeCode);
    return report;
}

}  // namespace korvalin::ctl
