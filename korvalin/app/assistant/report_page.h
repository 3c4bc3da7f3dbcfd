#pragma once
// The installation assistant's last page: the summary of every verdict with the overall one, the
// operator, machine and comment that go into the report, and the report saved as an HTML page
// with its JSON document beside it (and a PDF on request), which the desktop's browser opens.

#include <QString>
#include <QUrl>
#include <QWizardPage>
#include <functional>

#include "core/report/installation_report.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace korvalin {

class FittedTable;
class UserPrompts;
struct ReportFilesWritten;

// Shows a file in the desktop's browser; false when there is none to show it.
using UrlOpener = std::function<bool(const QUrl& url)>;

bool OpenWithDesktop(const QUrl& url);

class ReportPage final : public QWizardPage {
    Q_OBJECT

  public:
    // `report` and `prompts` must outlive the page. The page writes the operator, machine and
    // comment into the report as they are typed, and the time and program version as it saves.
    ReportPage(InstallationReport& report, UserPrompts& prompts,
               UrlOpener openUrl = OpenWithDesktop, QWidget* parent = nullptr);

    // The summary is made afresh from the report, and the boxes show its texts.
    void initializePage() override;

    // The HTML page of the last save; empty before one, and after one that failed.
    const QString& SavedPage() const { return savedPage_; }

  signals:
    void Saved(const QString& htmlPath);

  private:
    void BuildControls();
    void FillSummary();
    void SaveReport();
    void OpenReport();
    void ShowWritten(const ReportFilesWritten& files);
    void SetSavedPage(const QString& path);

    InstallationReport& report_;
    UserPrompts& prompts_;
    UrlOpener openUrl_;
    QString savedPage_;
    QLabel* overallLabel_ = nullptr;
    FittedTable* summaryTable_ = nullptr;
    QLineEdit* operatorBox_ = nullptr;
    QLineEdit* machineAxisBox_ = nullptr;
    QPlainTextEdit* commentBox_ = nullptr;
    QCheckBox* pdfCheckBox_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QLabel* savedLabel_ = nullptr;
};

}  // namespace korvalin
