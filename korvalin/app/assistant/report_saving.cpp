#include "assistant/report_saving.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <string>

#include "core/report/report_files.h"

namespace korvalin {
namespace {

constexpr qreal kPdfMarginMillimetres = 15.0;

}  // namespace

bool ReportFilePaths::Distinct() const {
    return html != json && (!pdf || (*pdf != html && *pdf != json));
}

ReportFilePaths ReportFilePathsFor(const std::filesystem::path& html, bool withPdf) {
    ReportFilePaths paths{html, JsonPathBeside(html), std::nullopt};
    if (withPdf) {
        paths.pdf = std::filesystem::path(html).replace_extension(".pdf");
    }
    return paths;
}

ReportFilesWritten WriteReportFiles(const InstallationReport& report,
                                    const ReportFilePaths& paths) {
    ReportFilesWritten result;
    const auto write = [&](const std::filesystem::path& path, const std::string& text) {
        (WriteReportFile(path, text) ? result.written : result.failed).push_back(path);
    };
    const std::string html = ReportHtml(report);
    write(paths.html, html);
    write(paths.json, ReportJson(report));
    if (paths.pdf) {
        const QByteArray pdf = ReportPdf(QString::fromStdString(html));
        if (pdf.isEmpty()) {
            result.failed.push_back(*paths.pdf);
        } else {
            write(*paths.pdf, pdf.toStdString());
        }
    }
    return result;
}

QByteArray ReportPdf(const QString& html) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer finishes the document when it goes.
        QPdfWriter writer(&buffer);
        writer.setTitle(QStringLiteral("Installation report"));
        writer.setCreator(QStringLiteral("Korvalin"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres,
                                                   kPdfMarginMillimetres, kPdfMarginMillimetres),
                                         QPageLayout::Millimeter));
        QTextDocument document;
        document.setHtml(html);
        document.print(&writer);
    }
    return bytes;
}

}  // namespace korvalin
