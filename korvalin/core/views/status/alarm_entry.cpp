/*
 * Formats one alarm as a single tab-separated line. AlarmEntryText starts from the fixed label of
 * the kind, pads the position text, adds the units and ends with the date text. The functions
 * share only constant tables, so the result depends on the arguments alone.
 */
#include "core/views/status/alarm_entry.h"

#include <array>
#include <cstdio>

namespace korvalin {
namespace {

constexpr std::size_t kPositionWidth = 18;
constexpr std::size_t kShortUnitsLength = 7;

constexpr std::array<std::string_view, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

std::string_view MonthName(std::int32_t month) {
    // Checked before the subtraction below, where month 0 would become a huge unsigned index.
    if (month < 1 || month > static_cast<std::int32_t>(kMonthNames.size())) {
        return {};
    }
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

// Short unit names, and "microns", take a second tab to keep the date column in line.
bool NeedsExtraTab(std::string_view unitsText) {
    // "microns" has exactly 7 characters, so the length test alone would miss it.
    return unitsText.size() < kShortUnitsLength || unitsText == "microns";
}

}  // namespace

std::string_view AlarmLabel(AlarmKind kind) {
    switch (kind) {
        case AlarmKind::Red:
            return "\tRed Alarm   \t";
        case AlarmKind::Yellow:
            return "\tYellow Alarm\t";
        case AlarmKind::OverSignal:
            return "\tOver Signal \t";
        case AlarmKind::Green:
            return "\tGreen Level \t";
    }
    // Reached only by a value outside the enumeration; such an entry starts without a label.
    return {};
}

std::string AlarmDateTimeText(const LocalDateTime& when) {
    // Room for the widest values an int32 field can hold, so snprintf never truncates.
    std::array<char, 96> rest{};
    std::snprintf(rest.data(), rest.size(), " %d, %04d  at  %02d:%02d:%02d", when.day, when.year,
                  when.hour, when.minute, when.second);
    return std::string(MonthName(when.month)) + rest.data();
}

std::string AlarmEntryText(AlarmKind kind, std::string_view positionText,
                           std::string_view unitsText, const LocalDateTime& when) {
    std::string entry(AlarmLabel(kind));
    // The guard keeps the unsigned difference from wrapping. A text of 8 characters gets 10
    // blanks; one of 18 or more is appended whole, without padding.
    if (positionText.size() < kPositionWidth) {
        entry.append(kPositionWidth - positionText.size(), ' ');
    }
    entry += positionText;
    entry += '\t';
    entry += unitsText;
    if (NeedsExtraTab(unitsText)) {
        entry += '\t';
    }
    entry += "\t   ";
    entry += AlarmDateTimeText(when);
    return entry;
}

}  // namespace korvalin
