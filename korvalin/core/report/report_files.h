#pragma once
// The report of one installation as files: a self-contained HTML page (the figures, the verdicts
// and both plots embedded as PNG, nothing fetched from elsewhere) and a JSON document with the
// same content for machines. Both are complete texts; writing them out is the caller's.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/report/installation_report.h"

namespace korvalin {

// One JSON object. Its "summary" array holds the summary rows as SummaryRows gives them, and the
// figures travel as numbers: the same numbers the summary page shows.
std::string ReportJson(const InstallationReport& report);

// The page, UTF-8, every text escaped.
std::string ReportHtml(const InstallationReport& report);

// The plots of the page, as PNG files: strength (A/D units) against position over the travel,
// with the profile's band limits; the Lissajous figure of the final quality measurement.
std::vector<std::uint8_t> StrengthPlotPng(const InstallationReport& report);
std::vector<std::uint8_t> LissajousPng(const InstallationReport& report);

// "report.html" gives "report.json" beside it.
std::filesystem::path JsonPathBeside(const std::filesystem::path& htmlPath);

// Writes `text` to `path` whole (a temporary file renamed into place); false when that fails.
bool WriteReportFile(const std::filesystem::path& path, const std::string& text);

}  // namespace korvalin
