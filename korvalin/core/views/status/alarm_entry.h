#pragma once
// One line of the alarm history: what changed, where the encoder stood, and when.

#include <string>
#include <string_view>

#include "core/time/local_date_time.h"

namespace korvalin {

enum class AlarmKind { Red, Yellow, OverSignal, Green };

// The column before the position, tabs included: "\tRed Alarm   \t" and so on.
std::string_view AlarmLabel(AlarmKind kind);

// "December 16, 2026  at  09:05:07": the quoted " at " of the date pattern keeps its own blanks
// beside the ones around it, so two blanks stand on either side of "at". English month names;
// a month outside 1 ... 12 gives an empty name rather than a read past the table.
std::string AlarmDateTimeText(const LocalDateTime& when);

// label, position text padded with leading blanks to 18 characters, tab, units, a second tab
// when the units text is short (below 7 characters, or "microns") so the columns line up, tab
// and three blanks, date and time.
std::string AlarmEntryText(AlarmKind kind, std::string_view positionText,
                           std::string_view unitsText, const LocalDateTime& when);

}  // namespace korvalin
