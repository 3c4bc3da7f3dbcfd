#pragma once
// The summary table of the assistant's last page and of both report files: one row per verdict,
// in the order of the pages, with the figure it stands on as text.

#include <optional>
#include <string>
#include <vector>

#include "core/assistant/verdict.h"
#include "core/report/installation_report.h"
#include "core/settings/settings.h"
#include "core/settings/units.h"

namespace korvalin {

struct SummaryRow {
    std::string check;   // e.g. "Signal strength over the travel", "X offset", "Index"
    std::string figure;  // e.g. "4.2 % of the travel weak", "-1.3 %", "centred at 12.500 mm"
    std::optional<Verdict> verdict;  // none: not measured or skipped; the figure says which
    bool operator==(const SummaryRow&) const = default;
};

std::vector<SummaryRow> SummaryRows(const InstallationReport& report);

// The worst verdict of the rows that have one; Fail when no measurement was made at all.
Verdict OverallVerdict(const InstallationReport& report);

// Positions in the user's units, as the window shows them; counts while the units give no factor
// (before they are first worked out).
ReportUnits ReportUnitsOf(const Settings& settings, const UnitState& state);

// A position in counts in the user's units, with the unit: "12.500 mm".
std::string PositionText(double counts, const ReportUnits& units);

// A length already in the user's units, as PositionText writes it.
std::string UnitsText(double value, const ReportUnits& units);

}  // namespace korvalin
