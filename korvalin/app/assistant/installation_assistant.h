#pragma once
// TInstallationAssistant, the Installation Assistant: a wizard that checks an encoder
// installation page by page (the electronics, the signal strength over the travel, the signal
// quality, the index, the output and a known distance) by the acceptance profile, and ends in
// the report. It drives the main window as the user would (AssistantWindow) and owns its one
// timer, "AssistantTimer", which polls the current page; nothing of it waits.
//
// Cancel, Finish and the title bar's close give the window back: what the assistant started is
// stopped and the view it found is shown again; settings change only through the window's own
// commands, each announced by its prompt. The program's exit ends it at once (Abandon): it asks
// the window nothing more.

#include <QWizard>
#include <memory>

#include "assistant/assistant_session.h"
#include "assistant/assistant_window.h"

class QTimer;

namespace korvalin {

class AssistantPage;

class TInstallationAssistant final : public QWizard {
    Q_OBJECT

  public:
    enum PageId {
        kElectronicsPage,
        kProfilePage,
        kStrengthPage,
        kQualityPage,
        kIndexPage,
        kOutputPage,
        kReportPage,
    };

    // Room for the pages' tables and plots, on screens that have it: the smallest of the window's
    // designs (1280x720) among them.
    static constexpr QSize kMinimumSize{860, 640};
    // How often the current page looks at the window and the rings.
    static constexpr int kPollMs = 50;
    // The help page the Help button opens, at the current page's section.
    static inline const QString kHelpPage = QStringLiteral("assistant.html");

    // `window` must outlive the wizard, which `parent` deletes with its children.
    explicit TInstallationAssistant(AssistantWindow& window, QWidget* parent = nullptr);
    ~TInstallationAssistant() override;

    int nextId() const override;
    // Every end but the program's: the window back as it was.
    void done(int result) override;
    // The program ends: the timer stops, nothing more is asked of the window, the wizard hides.
    void Abandon();

    AssistantSession& Session() { return *session_; }
    // The current page when it measures; the report and the profile's editor do not.
    AssistantPage* CurrentAssistantPage() const;
    // The section of the help page that tells about a page.
    static QString HelpSection(int pageId);

  private:
    void AddPages();
    // At least kMinimumSize, within the screen's free area.
    void FitToScreen();
    void PageChanged(int id);
    void Tick();
    void ShowHelp();
    // Page 1's "Acceptance Profile...": the editor's page comes next.
    void ShowProfileEditor();

    std::unique_ptr<AssistantSession> session_;
    QTimer* timer_ = nullptr;
    // The measuring page shown last, to be told when it is left.
    AssistantPage* shown_ = nullptr;
    bool profileWanted_ = false;
    bool ended_ = false;
};

}  // namespace korvalin
