// The assistant's report page over a small report filled in here: the summary table and the
// overall verdict, the operator's texts written into the report, and Save Report writing the
// HTML page (self-contained: every picture resolves offscreen and is the plot itself), the JSON
// document beside it with the summary the table shows, and the PDF when asked. A write that
// fails is told, naming the file, and nothing counts as saved; Open Report opens the saved page.

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <cmath>
#include <numbers>

#include "assistant/report_page.h"
#include "core/assistant/signal_quality_verdicts.h"
#include "core/program_version.h"
#include "core/report/report_figures.h"
#include "core/report/report_files.h"
#include "core/report/report_summary.h"
#include "core/text/whole_file.h"
#include "platform/qt_text.h"
#include "scripted_prompts.h"

using namespace korvalin;
using korvalin::testing_support::ScriptedPrompts;

namespace {

constexpr double kCountsPerMillimetre = 2000.0;

std::vector<StrengthSample> SweptStrength() {
    std::vector<StrengthSample> samples;
    for (std::int32_t position = 0; position <= 20000; position += 20) {
        // Optimal but for a weak stretch of 3 % of the travel: Marginal.
        const bool weak = position > 9000 && position < 9600;
        samples.push_back({position, weak ? 120.0f : 400.0f + static_cast<float>(position % 97)});
    }
    return samples;
}

std::vector<SignalPoint> Circle() {
    std::vector<SignalPoint> points;
    for (int i = 0; i < 360; i += 5) {
        const double angle = i * std::numbers::pi / 180.0;
        points.push_back({static_cast<std::int16_t>(400 * std::cos(angle) + 30),
                          static_cast<std::int16_t>(390 * std::sin(angle)), 400,
                          static_cast<std::int16_t>(i)});
    }
    return points;
}

InstallationReport FilledReport() {
    InstallationReport report;
    report.device = {"Orla-x", "1.03", 1, 38400, 1024, " 12.5 MHz", " 5000.00 nanometers"};
    report.units = {"mm", 1.0 / kCountsPerMillimetre, 4};
    StrengthMeasurement strength;
    strength.samples = SweptStrength();
    strength.survey = SurveyStrength(strength.samples, report.profile);
    report.strength = strength;
    const std::vector<SignalQuality> readings{{1.2, -0.8, 1.013, 0.4}, {6.1, -1.0, 0.97, 2.2}};
    report.quality = QualityMeasurement{SurveySignalQuality(readings, report.profile), Circle()};
    report.index = CheckIndex({true, 12345, 2.5}, report.profile);
    report.distance =
        DistanceMeasurement{10.0, 10.0004,
                            *CheckDistanceInUnits(10.0004 * kCountsPerMillimetre, 10.0,
                                                  kCountsPerMillimetre, report.profile)};
    return report;
}

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QImage PngImage(const std::vector<std::uint8_t>& png) {
    return QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
}

// Where the page shows it: "-" for a row without a verdict.
QString VerdictCell(const std::optional<Verdict>& verdict) {
    return verdict ? ToQString(VerdictText(*verdict)) : QStringLiteral("-");
}

// The number at `path` in the JSON document.
double Number(const QJsonObject& document, std::initializer_list<std::string_view> path) {
    QJsonValue value = document;
    for (const std::string_view key : path) {
        value = value.toObject().value(ToQString(key));
    }
    if (!value.isDouble()) {
        qFatal("no number at %s", std::string(*(path.end() - 1)).c_str());
    }
    return value.toDouble();
}

// The numbers a figure shows, each with its count of decimals.
QList<std::pair<double, int>> NumbersIn(const QString& text) {
    static const QRegularExpression number(QStringLiteral("-?\\d+(\\.(\\d+))?"));
    QList<std::pair<double, int>> numbers;
    for (auto match = number.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        numbers.push_back(
            {found.captured(0).toDouble(), static_cast<int>(found.capturedLength(2))});
    }
    return numbers;
}

// A browser opening files, as the test sees it.
struct OpenedUrls {
    QList<QUrl> urls;
    bool answer = true;
};

}  // namespace

class ReportPageTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;  // a fresh one for every test
    ScriptedPrompts prompts_;
    OpenedUrls opened_;
    InstallationReport report_;
    std::unique_ptr<ReportPage> page_;

    template <typename T>
    T& Find(const char* name) {
        auto* found = page_->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) {
            qFatal("no control %s", name);
        }
        return *found;
    }
    QString InFolder(const QString& name) const { return folder_->filePath(name); }
    // Save Report... with `fileName` chosen in the dialog.
    void SaveAs(const QString& fileName) {
        prompts_.fileAnswers.push_back(fileName);
        Find<QPushButton>("SaveReportButton").click();
    }
    QTableWidget& Table() { return Find<QTableWidget>("SummaryTable"); }
    QString Cell(int row, int column) { return Table().item(row, column)->text(); }
    int RowOf(const QString& check) {
        for (int row = 0; row < Table().rowCount(); ++row) {
            if (Cell(row, 0) == check) {
                return row;
            }
        }
        qFatal("no row %s", qPrintable(check));
    }

  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        prompts_ = ScriptedPrompts();
        opened_ = OpenedUrls();
        report_ = FilledReport();
        page_ = std::make_unique<ReportPage>(report_, prompts_, [this](const QUrl& url) {
            opened_.urls << url;
            return opened_.answer;
        });
        page_->initializePage();
    }
    void cleanup() {
        page_.reset();
        folder_.reset();
    }

    // One row per verdict of the summary, and the overall verdict; made afresh on entering. In
    // the least room the page asks for before it is first shown (when the wizard sizes itself),
    // every row shows without scrolling.
    void summaryShowsEveryVerdict() {
        std::vector<SummaryRow> rows = SummaryRows(report_);
        QVERIFY(rows.size() >= 6);
        QCOMPARE(Table().rowCount(), static_cast<int>(rows.size()));
        page_->setFixedSize(page_->minimumSizeHint());
        page_->show();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
        QTRY_VERIFY(Table().viewport()->height() >= Table().verticalHeader()->length());
        QVERIFY(!Table().verticalScrollBar()->isVisible());
        for (int row = 0; row < Table().rowCount(); ++row) {
            const SummaryRow& summary = rows[static_cast<std::size_t>(row)];
            QCOMPARE(Cell(row, 0), ToQString(summary.check));
            QCOMPARE(Cell(row, 1), ToQString(summary.figure));
            QCOMPARE(Cell(row, 2), VerdictCell(summary.verdict));
        }
        QCOMPARE(
            Find<QLabel>("OverallVerdictLabel").text(),
            QStringLiteral("Overall verdict: ") + ToQString(VerdictText(OverallVerdict(report_))));

        report_.distance.reset();
        report_.index = CheckIndex({false, std::nullopt, 0.0}, report_.profile);
        page_->initializePage();
        rows = SummaryRows(report_);
        QCOMPARE(Table().rowCount(), static_cast<int>(rows.size()));
        const auto index =
            std::find_if(rows.begin(), rows.end(), [](const SummaryRow& r) { return !r.verdict; });
        QVERIFY(index != rows.end());
        QCOMPARE(Cell(static_cast<int>(index - rows.begin()), 2), QStringLiteral("-"));
    }

    // The boxes write into the report as they are typed; the save stamps time and version.
    void textsAndStampGoIntoTheReport() {
        Find<QLineEdit>("OperatorBox").setText(QStringLiteral("Ann"));
        Find<QLineEdit>("MachineAxisBox").setText(QStringLiteral("Mill 3, X"));
        Find<QPlainTextEdit>("CommentBox").setPlainText(QStringLiteral("Scale cleaned.\nRetest"));
        QCOMPARE(report_.operatorName, std::string("Ann"));
        QCOMPARE(report_.machineAxis, std::string("Mill 3, X"));
        QCOMPARE(report_.comment, std::string("Scale cleaned.\nRetest"));
        QVERIFY(report_.programVersion.empty());

        const LocalDateTime before = CurrentLocalDateTime();
        SaveAs(InFolder(QStringLiteral("report.html")));
        QCOMPARE(prompts_.asked, QStringList{QStringLiteral("Save: Save Report as:")});
        QCOMPARE(prompts_.fileRequests.front().defaultExtension, QStringLiteral("html"));
        QCOMPARE(report_.programVersion, std::string(program_version::kFileVersion));
        QVERIFY(report_.taken.year >= before.year);
        QVERIFY(report_.taken != LocalDateTime{});

        // A report handed back in with texts shows them.
        report_.operatorName = "Bo";
        page_->initializePage();
        QCOMPARE(Find<QLineEdit>("OperatorBox").text(), QStringLiteral("Bo"));
    }

    // Qt decodes the page's pictures itself: each must resolve, and each must be the plot the
    // report makes, at its size.
    void savedPageIsSelfContained() {
        SaveAs(InFolder(QStringLiteral("report.html")));
        QCOMPARE(prompts_.unexpected, QStringList());
        const QString html = ReadText(InFolder(QStringLiteral("report.html")));
        QVERIFY(!html.isEmpty());
        QCOMPARE(html, QString::fromStdString(ReportHtml(report_)));

        QTextDocument document;
        document.setHtml(html);
        QStringList images;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                if (fragment.fragment().charFormat().isImageFormat()) {
                    images << fragment.fragment().charFormat().toImageFormat().name();
                }
            }
        }
        QCOMPARE(images.size(), 2);
        for (const QString& name : images) {
            const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
            QVERIFY2(resource.isValid(), qPrintable(name.left(40)));
        }

        // And decoded by hand, the pictures are the two plots.
        static const QRegularExpression source(
            QStringLiteral("<img[^>]*\\ssrc=\"data:image/png;base64,([A-Za-z0-9+/=]+)\""));
        QList<QSize> sizes;
        for (auto match = source.globalMatch(html); match.hasNext();) {
            const QImage image = QImage::fromData(
                QByteArray::fromBase64(match.next().captured(1).toLatin1()), "PNG");
            QVERIFY(!image.isNull());
            sizes << image.size();
        }
        QCOMPARE(sizes, (QList<QSize>{PngImage(StrengthPlotPng(report_)).size(),
                                      PngImage(LissajousPng(report_)).size()}));
        static const QRegularExpression outside(QStringLiteral("(src|href)\\s*=\\s*\"(?!data:|#)"),
                                                QRegularExpression::CaseInsensitiveOption);
        QVERIFY(!outside.match(html).hasMatch());
    }

    // The JSON document beside the page holds the summary the table shows, row by row.
    void jsonHoldsTheTablesSummary() {
        SaveAs(InFolder(QStringLiteral("report.html")));
        QJsonParseError error;
        const QJsonDocument json = QJsonDocument::fromJson(
            ReadText(InFolder(QStringLiteral("report.json"))).toUtf8(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonArray summary = json.object().value(QStringLiteral("summary")).toArray();
        QCOMPARE(summary.size(), Table().rowCount());
        for (int row = 0; row < Table().rowCount(); ++row) {
            const QJsonObject entry = summary.at(row).toObject();
            QCOMPARE(entry.value(QStringLiteral("check")).toString(), Cell(row, 0));
            QCOMPARE(entry.value(QStringLiteral("figure")).toString(), Cell(row, 1));
            const QJsonValue verdict = entry.value(QStringLiteral("verdict"));
            QCOMPARE(verdict.isNull() ? QStringLiteral("-") : verdict.toString(), Cell(row, 2));
        }

        // The figures the table shows are the document's numbers, rounded as shown.
        const QJsonObject report = json.object();
        std::vector<std::pair<QString, QList<double>>> figures{
            {"Signal strength over the travel",
             {Number(report, {"strength", "outside_band_percent"})}},
            {"Index", {Number(report, {"index", "position"})}},
            {"Known distance",
             {Number(report, {"distance", "error"}), Number(report, {"distance", "error_ppm"})}},
        };
        for (const QualityFigure& figure : QualityFigures()) {
            figures.push_back({ToQString(figure.check),
                               {Number(report, {"quality", "figures", figure.key, "worst"})}});
        }
        for (const auto& [check, numbers] : figures) {
            const QString cell = Cell(RowOf(check), 1);
            QCOMPARE(NumbersIn(cell).size(), numbers.size());
            for (qsizetype i = 0; i < numbers.size(); ++i) {
                const auto [shown, decimals] = NumbersIn(cell)[i];
                QVERIFY2(std::abs(shown - numbers[i]) <= 0.5 * std::pow(10.0, -decimals),
                         qPrintable(cell));
            }
        }
    }

    // Markup typed by the operator is text on the page, never markup.
    void typedMarkupIsEscaped() {
        Find<QLineEdit>("OperatorBox").setText(QStringLiteral("<b>Ann</b> & Bo"));
        Find<QPlainTextEdit>("CommentBox")
            .setPlainText(QStringLiteral("<script>alert(1)</script><img src=\"x\">"));
        SaveAs(InFolder(QStringLiteral("report.html")));
        const QString html = ReadText(InFolder(QStringLiteral("report.html")));
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;Ann&lt;/b&gt; &amp; Bo")));
        QVERIFY(!html.contains(QStringLiteral("<b>Ann")));
        QVERIFY(!html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
        QVERIFY(!html.contains(QStringLiteral("<img src=\"x\"")));
        QTextDocument document;
        document.setHtml(html);
        QVERIFY(document.toPlainText().contains(QStringLiteral("<b>Ann</b> & Bo")));
        const QJsonObject json =
            QJsonDocument::fromJson(ReadText(InFolder(QStringLiteral("report.json"))).toUtf8())
                .object();
        QVERIFY(QJsonDocument(json).toJson().contains("<b>Ann</b> & Bo"));
    }

    void savesTheFilesAsked_data() {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("page and JSON") << false << QStringList{"r.html", "r.json"};
        QTest::newRow("with PDF") << true << QStringList{"r.html", "r.json", "r.pdf"};
    }

    void savesTheFilesAsked() {
        QFETCH(bool, pdf);
        QFETCH(QStringList, files);
        QSignalSpy saved(page_.get(), &ReportPage::Saved);
        Find<QCheckBox>("PdfCheckBox").setChecked(pdf);
        SaveAs(InFolder(QStringLiteral("r.html")));
        QCOMPARE(prompts_.asked, QStringList{QStringLiteral("Save: Save Report as:")});
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files, QDir::Name), files);
        if (pdf) {
            QFile document(InFolder(QStringLiteral("r.pdf")));
            QVERIFY(document.open(QIODevice::ReadOnly));
            QVERIFY(document.read(5) == "%PDF-");
            QVERIFY(document.size() > 1000);
        }
        QStringList paths;
        for (const QString& file : files) {
            paths << InFolder(file);
        }
        QCOMPARE(Find<QLabel>("SavedLabel").text(),
                 QStringLiteral("Saved: %1.").arg(paths.join(QStringLiteral(", "))));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(page_->SavedPage(), InFolder(QStringLiteral("r.html")));
        QVERIFY(Find<QPushButton>("OpenReportButton").isEnabled());
    }

    void failedWriteIsTold_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("file as folder") << "plain-file";
    }

    // After a good save, a failed one: the error names the file, and nothing counts as saved.
    void failedWriteIsTold() {
        QFETCH(QString, folder);
        QVERIFY(ReplaceFileAtomically(InFolder(QStringLiteral("plain-file")).toStdString(), "x"));
        SaveAs(InFolder(QStringLiteral("good.html")));
        QVERIFY(Find<QPushButton>("OpenReportButton").isEnabled());
        prompts_.asked.clear();
        QSignalSpy saved(page_.get(), &ReportPage::Saved);

        const QString html = InFolder(folder + QStringLiteral("/r.html"));
        const QString json = InFolder(folder + QStringLiteral("/r.json"));
        Find<QCheckBox>("PdfCheckBox").setChecked(true);
        SaveAs(html);
        QCOMPARE(prompts_.asked.size(), 2);
        QCOMPARE(prompts_.asked.last(),
                 QStringLiteral("Error: The report could not be saved: %1, %2, %3 could "
                                "not be written. Check that the folder exists and that you may "
                                "write to it.")
                     .arg(html, json, InFolder(folder + QStringLiteral("/r.pdf"))));
        QCOMPARE(saved.count(), 0);
        QCOMPARE(page_->SavedPage(), QString());
        QVERIFY(!Find<QPushButton>("OpenReportButton").isEnabled());
        QVERIFY(!Find<QLabel>("SavedLabel").text().contains(QStringLiteral("Saved")));
        QVERIFY(!QFile::exists(html));
    }

    void oddNamesKeepTheFilesApart_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("page named .json")
            << "r.json" << QStringList{"r.json", "r.json.json", "r.pdf"};
        QTest::newRow("page named .pdf") << "r.pdf" << QStringList{"r.json", "r.pdf", "r.pdf.pdf"};
        QTest::newRow("no extension") << "r" << QStringList{"r", "r.json", "r.pdf"};
    }

    // Whatever the name, the page, its JSON and its PDF are three files, none over another.
    void oddNamesKeepTheFilesApart() {
        QFETCH(QString, chosen);
        QFETCH(QStringList, files);
        Find<QCheckBox>("PdfCheckBox").setChecked(true);
        SaveAs(InFolder(chosen));
        QCOMPARE(prompts_.asked, QStringList{QStringLiteral("Save: Save Report as:")});
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files, QDir::Name), files);
        QVERIFY(ReadText(InFolder(chosen)).startsWith(QStringLiteral("<!DOCTYPE html>")));
    }

    void openReportOpensTheSavedPage() {
        auto& open = Find<QPushButton>("OpenReportButton");
        QVERIFY(!open.isEnabled());
        SaveAs(QString());  // cancelled
        QVERIFY(!open.isEnabled());
        QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList());

        SaveAs(InFolder(QStringLiteral("report.html")));
        QVERIFY(open.isEnabled());
        open.click();
        QCOMPARE(opened_.urls,
                 QList<QUrl>{QUrl::fromLocalFile(InFolder(QStringLiteral("report.html")))});

        opened_.answer = false;
        prompts_.asked.clear();
        open.click();
        QCOMPARE(prompts_.asked,
                 QStringList{QStringLiteral("Error: The report %1 could not be opened: no web "
                                            "browser was found.")
                                 .arg(InFolder(QStringLiteral("report.html")))});
    }
};

QTEST_MAIN(ReportPageTest)
#include "report_page_test.moc"
