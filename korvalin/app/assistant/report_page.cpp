#include "assistant/report_page.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QDesktopServices>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "assistant/fitted_table.h"
#include "assistant/report_saving.h"
#include "assistant/verdict_colours.h"
#include "core/program_version.h"
#include "core/report/report_summary.h"
#include "core/time/local_date_time.h"
#include "platform/qt_text.h"
#include "prompts/user_prompts.h"

namespace korvalin {
namespace {

enum SummaryColumn { kCheckColumn, kFigureColumn, kVerdictColumn, kSummaryColumns };

constexpr int kCommentLines = 5;

// A row without a verdict: not measured or skipped, as its figure says.
const QString kNoVerdictText = QStringLiteral("-");

FileDialogRequest ReportDialog() {
    return {QStringLiteral("Save Report as:"),
            QStringLiteral("HTML Report (*.html)|*.html|All Files (*.*)|*.*"),
            QStringLiteral("html")};
}

std::filesystem::path PathOf(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

QString NameOf(const std::filesystem::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

QString Names(const std::vector<std::filesystem::path>& paths) {
    QStringList names;
    for (const std::filesystem::path& path : paths) {
        names << NameOf(path);
    }
    return names.join(QStringLiteral(", "));
}

QTableWidgetItem* Cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QLineEdit* MakeLineEdit(const char* name, QWidget& parent) {
    auto* box = new QLineEdit(&parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

bool OpenWithDesktop(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

ReportPage::ReportPage(InstallationReport& report, UserPrompts& prompts, UrlOpener openUrl,
                       QWidget* parent)
    : QWizardPage(parent), report_(report), prompts_(prompts), openUrl_(std::move(openUrl)) {
    setObjectName(QStringLiteral("ReportPage"));
    setTitle(QStringLiteral("Report"));
    setSubTitle(QStringLiteral(
        "The verdicts of the installation. Save the report to keep them with the machine's "
        "records."));
    BuildControls();
    // The rows are there from the start, so the wizard makes room for them before the last page.
    FillSummary();
}

void ReportPage::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    overallLabel_ = new QLabel(this);
    overallLabel_->setObjectName(QStringLiteral("OverallVerdictLabel"));
    QFont bold = overallLabel_->font();
    bold.setBold(true);
    overallLabel_->setFont(bold);
    layout->addWidget(overallLabel_);

    summaryTable_ = new FittedTable(0, kSummaryColumns, this);
    summaryTable_->setObjectName(QStringLiteral("SummaryTable"));
    summaryTable_->setHorizontalHeaderLabels(
        {QStringLiteral("Check"), QStringLiteral("Result"), QStringLiteral("Verdict")});
    summaryTable_->verticalHeader()->hide();
    summaryTable_->horizontalHeader()->setSectionResizeMode(kFigureColumn, QHeaderView::Stretch);
    summaryTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // As high as its rows: the room left over goes below the buttons.
    summaryTable_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    layout->addWidget(summaryTable_);

    auto* form = new QFormLayout;
    operatorBox_ = MakeLineEdit("OperatorBox", *this);
    machineAxisBox_ = MakeLineEdit("MachineAxisBox", *this);
    commentBox_ = new QPlainTextEdit(this);
    commentBox_->setObjectName(QStringLiteral("CommentBox"));
    commentBox_->setTabChangesFocus(true);
    // A few lines: the summary above it is what the page is for.
    commentBox_->setMaximumHeight(commentBox_->fontMetrics().lineSpacing() * kCommentLines);
    form->addRow(QStringLiteral("&Operator:"), operatorBox_);
    form->addRow(QStringLiteral("&Machine / axis:"), machineAxisBox_);
    form->addRow(QStringLiteral("&Comment:"), commentBox_);
    layout->addLayout(form);
    connect(operatorBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { report_.operatorName = text.toStdString(); });
    connect(machineAxisBox_, &QLineEdit::textChanged, this,
            [this](const QString& text) { report_.machineAxis = text.toStdString(); });
    connect(commentBox_, &QPlainTextEdit::textChanged, this,
            [this] { report_.comment = commentBox_->toPlainText().toStdString(); });

    pdfCheckBox_ = new QCheckBox(QStringLiteral("Also save as &PDF"), this);
    pdfCheckBox_->setObjectName(QStringLiteral("PdfCheckBox"));
    layout->addWidget(pdfCheckBox_);

    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(QStringLiteral("&Save Report..."), this);
    saveButton->setObjectName(QStringLiteral("SaveReportButton"));
    openButton_ = new QPushButton(QStringLiteral("Open &Report"), this);
    openButton_->setObjectName(QStringLiteral("OpenReportButton"));
    openButton_->setEnabled(false);
    buttons->addWidget(saveButton);
    buttons->addWidget(openButton_);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(saveButton, &QPushButton::clicked, this, &ReportPage::SaveReport);
    connect(openButton_, &QPushButton::clicked, this, &ReportPage::OpenReport);

    savedLabel_ = new QLabel(this);
    savedLabel_->setObjectName(QStringLiteral("SavedLabel"));
    savedLabel_->setWordWrap(true);
    savedLabel_->setTextFormat(Qt::PlainText);
    layout->addWidget(savedLabel_);
    layout->addStretch();
}

void ReportPage::initializePage() {
    FillSummary();
    operatorBox_->setText(ToQString(report_.operatorName));
    machineAxisBox_->setText(ToQString(report_.machineAxis));
    // Set again only when changed: setting it moves the cursor and clears the undo history.
    if (commentBox_->toPlainText().toStdString() != report_.comment) {
        commentBox_->setPlainText(ToQString(report_.comment));
    }
}

void ReportPage::FillSummary() {
    const std::vector<SummaryRow> rows = SummaryRows(report_);
    summaryTable_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const SummaryRow& summary = rows[static_cast<std::size_t>(row)];
        summaryTable_->setItem(row, kCheckColumn, Cell(ToQString(summary.check)));
        summaryTable_->setItem(row, kFigureColumn, Cell(ToQString(summary.figure)));
        QTableWidgetItem* verdict =
            Cell(summary.verdict ? ToQString(VerdictText(*summary.verdict)) : kNoVerdictText);
        if (summary.verdict) {
            verdict->setForeground(QBrush(VerdictColour(*summary.verdict)));
        }
        summaryTable_->setItem(row, kVerdictColumn, verdict);
    }
    summaryTable_->resizeColumnToContents(kCheckColumn);
    summaryTable_->ContentsChanged();
    const Verdict overall = OverallVerdict(report_);
    overallLabel_->setText(
        QStringLiteral("Overall verdict: %1").arg(ToQString(VerdictText(overall))));
    QPalette palette = overallLabel_->palette();
    palette.setColor(QPalette::WindowText, VerdictColour(overall));
    overallLabel_->setPalette(palette);
}

void ReportPage::SaveReport() {
    const PromptOwner owner(prompts_, *this);
    const std::optional<QString> chosen = prompts_.SaveFile(ReportDialog());
    if (!chosen) {
        return;
    }
    // Whatever was saved before is not this report any more.
    SetSavedPage({});
    savedLabel_->clear();
    const ReportFilePaths paths = ReportFilePathsFor(PathOf(*chosen), pdfCheckBox_->isChecked());
    report_.taken = CurrentLocalDateTime();
    report_.programVersion = std::string(program_version::kFileVersion);
    const ReportFilesWritten files = WriteReportFiles(report_, paths);
    ShowWritten(files);
    if (!files.failed.empty()) {
        prompts_.Error(QStringLiteral("The report could not be saved%1: %2 could not be written. "
                                      "Check that the folder exists and that you may write to it.")
                           .arg(files.written.empty() ? QString() : QStringLiteral(" completely"),
                                Names(files.failed)));
    }
    if (std::find(files.written.begin(), files.written.end(), paths.html) != files.written.end()) {
        SetSavedPage(NameOf(paths.html));
        emit Saved(savedPage_);
    }
}

void ReportPage::ShowWritten(const ReportFilesWritten& files) {
    QStringList parts;
    if (!files.written.empty()) {
        parts << QStringLiteral("Saved: %1.").arg(Names(files.written));
    }
    if (!files.failed.empty()) {
        parts << QStringLiteral("Not saved: %1.").arg(Names(files.failed));
    }
    savedLabel_->setText(parts.join(u' '));
}

void ReportPage::SetSavedPage(const QString& path) {
    savedPage_ = path;
    openButton_->setEnabled(!savedPage_.isEmpty());
}

// A desktop without a browser is told rather than ignored: the user pressed a button.
void ReportPage::OpenReport() {
    if (savedPage_.isEmpty()) {
        return;
    }
    if (!QFile::exists(savedPage_)) {
        const PromptOwner owner(prompts_, *this);
        prompts_.Error(QStringLiteral("The report %1 is no longer there.").arg(savedPage_));
        return;
    }
    if (!openUrl_(QUrl::fromLocalFile(savedPage_))) {
        const PromptOwner owner(prompts_, *this);
        prompts_.Error(
            QStringLiteral("The report %1 could not be opened: no web browser was found.")
                .arg(savedPage_));
    }
}

}  // namespace korvalin
