#include "assistant/placeholder_pages.h"

#include <QLabel>
#include <QVBoxLayout>

#include "assistant/assistant_session.h"
#include "core/report/report_summary.h"
#include "platform/qt_text.h"

namespace korvalin {

ReportPlaceholderPage::ReportPlaceholderPage(AssistantSession& session, QWidget* parent)
    : AssistantPage(session, QStringLiteral("report"), parent) {
    setObjectName(QStringLiteral("ReportPlaceholderPage"));
    setTitle(QStringLiteral("Report"));
    auto* layout = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("ReportPlaceholderSummary"));
    summary_->setTextFormat(Qt::PlainText);
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    layout->addStretch();
}

void ReportPlaceholderPage::initializePage() {
    const InstallationReport& report = Session().Report();
    QString text;
    for (const SummaryRow& row : SummaryRows(report)) {
        text += ToQString(row.check) + QStringLiteral(": ") + ToQString(row.figure);
        if (row.verdict) {
            text += QStringLiteral(" (") + ToQString(VerdictText(*row.verdict)) + u')';
        }
        text += u'\n';
    }
    text += QStringLiteral("Overall: ") + ToQString(VerdictText(OverallVerdict(report)));
    summary_->setText(text);
}

void ReportPlaceholderPage::Arrive() {
    Session().Views().Release();
}

ProfilePlaceholderPage::ProfilePlaceholderPage(AssistantSession& session, QWidget* parent)
    : AssistantPage(session, QStringLiteral("profile"), parent) {
    setObjectName(QStringLiteral("ProfilePlaceholderPage"));
    setTitle(QStringLiteral("Acceptance Profile"));
    auto* layout = new QVBoxLayout(this);
    auto* file = new QLabel(this);
    file->setWordWrap(true);
    file->setText(QStringLiteral("The limits are read from %1.")
                      .arg(QString::fromStdString(
                          (session.Window().SettingsDirectory() / kAcceptanceFileName).string())));
    layout->addWidget(file);
    layout->addStretch();
}

void ProfilePlaceholderPage::Arrive() {
    Session().Views().Release();
}

}  // namespace korvalin
