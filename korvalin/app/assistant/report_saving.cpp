#include "assistant/report_saving.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <string>

#include "core/report/report_files.h"

namespace korvalin {
namespace {

constexpr qreal kPdfMarginMillimetres = 15.0;

// As the JSON beside the page: a page named "x.pdf" must not be overwritten by its own PDF.
std::filesystem::path PdfPathBeside(const std::filesystem::path& htmlPath) {
    std::filesystem::path pdf = htmlPath;
    if (pdf.extension() == ".pdf") {
        return pdf += ".pdf";
    }
    return pdf.replace_extension(".pdf");
}

// The page is laid out as a screen would show it, at least this wide in pixels, and printed
// scaled to the paper's width.
constexpr qreal kLayoutWidthPixels = 720.0;

// A page as wide as the widest line or picture needs, of the paper's shape: printed whole, with
// no plot cut off at the paper's edge.
QSizeF PrintedPageSize(QTextDocument& document, const QPdfWriter& writer) {
    document.setTextWidth(kLayoutWidthPixels);
    const qreal width = std::max(kLayoutWidthPixels, document.size().width());
    const QRectF paper = writer.pageLayout().paintRect(QPageLayout::Point);
    return {width, width * paper.height() / paper.width()};
}

}  // namespace

ReportFilePaths ReportFilePathsFor(const std::filesystem::path& html, bool withPdf) {
    ReportFilePaths paths{html, JsonPathBeside(html), std::nullopt};
    if (withPdf) {
        paths.pdf = PdfPathBeside(html);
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
        document.setPageSize(PrintedPageSize(document, writer));
        document.print(&writer);
    }
    return bytes;
}

}  // namespace korvalin
