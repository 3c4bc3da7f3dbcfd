#pragma once
// The files of one installation report: the HTML page where the user chose, the JSON document
// beside it, and on request a PDF of the page beside them too, printed through Qt's text layout.

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/report/installation_report.h"

namespace korvalin {

struct ReportFilePaths {
    std::filesystem::path html;
    std::filesystem::path json;
    std::optional<std::filesystem::path> pdf;
};

// "report.html" gives "report.json" and, with the PDF, "report.pdf". Whatever the chosen name,
// the three are different files: a page named "report.pdf" gets "report.pdf.pdf".
ReportFilePaths ReportFilePathsFor(const std::filesystem::path& html, bool withPdf);

struct ReportFilesWritten {
    std::vector<std::filesystem::path> written;
    std::vector<std::filesystem::path> failed;
};

// Writes every file of `paths`, each whole or not at all, and says which are there.
ReportFilesWritten WriteReportFiles(const InstallationReport& report, const ReportFilePaths& paths);

// The page as a PDF document; empty when it could not be made.
QByteArray ReportPdf(const QString& html);

}  // namespace korvalin
