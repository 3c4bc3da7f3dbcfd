#include "assistant/installation_assistant.h"

#include <QAbstractButton>
#include <QScreen>
#include <QTimer>

#include "assistant/electronics_page.h"
#include "assistant/index_page.h"
#include "assistant/output_page.h"
#include "assistant/profile_page.h"
#include "assistant/quality_page.h"
#include "assistant/report_page.h"
#include "assistant/strength_page.h"
#include "core/electronics/electronics_type.h"

namespace korvalin {
namespace {

// What a window frame and title bar take around the wizard on a desktop.
constexpr QSize kFrameAllowance{16, 48};

}  // namespace

TInstallationAssistant::TInstallationAssistant(AssistantWindow& window, QWidget* parent)
    : QWizard(parent), session_(std::make_unique<AssistantSession>(window)) {
    setObjectName(QStringLiteral("InstallationAssistant"));
    setWindowTitle(QStringLiteral("Installation Assistant"));
    setWindowFlag(Qt::Window);
    setOption(QWizard::HaveHelpButton);
    setOption(QWizard::NoBackButtonOnStartPage);
    button(QWizard::HelpButton)->setObjectName(QStringLiteral("AssistantHelpButton"));
    button(QWizard::NextButton)->setObjectName(QStringLiteral("AssistantNextButton"));
    button(QWizard::BackButton)->setObjectName(QStringLiteral("AssistantBackButton"));
    button(QWizard::CancelButton)->setObjectName(QStringLiteral("AssistantCancelButton"));
    button(QWizard::FinishButton)->setObjectName(QStringLiteral("AssistantFinishButton"));
    AddPages();
    FitToScreen();
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("AssistantTimer"));
    timer_->setInterval(kPollMs);
    connect(timer_, &QTimer::timeout, this, &TInstallationAssistant::Tick);
    connect(this, &QWizard::currentIdChanged, this, &TInstallationAssistant::PageChanged);
    connect(this, &QWizard::helpRequested, this, &TInstallationAssistant::ShowHelp);
    timer_->start();
}

// The pages, children of the wizard, go after the session they refer to; nothing of theirs
// runs then.
TInstallationAssistant::~TInstallationAssistant() {
    timer_->stop();
}

void TInstallationAssistant::AddPages() {
    AssistantSession& session = *session_;
    auto* electronics = new ElectronicsPage(session, this);
    connect(electronics, &ElectronicsPage::ProfileEditorWanted, this,
            &TInstallationAssistant::ShowProfileEditor);
    setPage(kElectronicsPage, electronics);
    // The editor loads the profile the verdicts are judged by, and hands on every one it saves
    // or is left with.
    auto* profile =
        new ProfilePage(session.Window().SettingsDirectory(), session.Window().Prompts(), this);
    session.UseProfile(profile->Profile(), profile->Messages());
    connect(profile, &ProfilePage::ProfileChanged, this,
            [this, profile](const AcceptanceProfile& changed) {
                session_->UseProfile(changed, profile->Messages());
            });
    setPage(kProfilePage, profile);
    setPage(kStrengthPage, new StrengthPage(session, this));
    setPage(kQualityPage, new QualityPage(session, this));
    setPage(kIndexPage, new IndexPage(session, this));
    setPage(kOutputPage, new OutputPage(session, this));
    setPage(kReportPage,
            new ReportPage(session.Report(), session.Window().Prompts(), OpenWithDesktop, this));
    setStartId(kElectronicsPage);
}

void TInstallationAssistant::FitToScreen() {
    const QScreen* shownOn = screen();
    QSize size = kMinimumSize;
    if (shownOn != nullptr) {
        size = size.boundedTo(shownOn->availableSize() - kFrameAllowance);
    }
    setMinimumSize(size);
}

int TInstallationAssistant::nextId() const {
    switch (currentId()) {
        case kElectronicsPage:
            return profileWanted_ ? kProfilePage : kStrengthPage;
        case kProfilePage:
            return kStrengthPage;
        case kStrengthPage:
            return kQualityPage;
        case kQualityPage:
            return HasIndexMark(session_->ModelCode()) ? kIndexPage : kOutputPage;
        case kIndexPage:
            return kOutputPage;
        case kOutputPage:
            return kReportPage;
        default:
            return -1;
    }
}

AssistantPage* TInstallationAssistant::CurrentAssistantPage() const {
    return qobject_cast<AssistantPage*>(currentPage());
}

void TInstallationAssistant::ShowProfileEditor() {
    profileWanted_ = true;
    next();
}

void TInstallationAssistant::PageChanged(int id) {
    if (ended_) {
        return;
    }
    if (shown_ != nullptr) {
        shown_->Leave();
    }
    shown_ = CurrentAssistantPage();
    if (id == kElectronicsPage) {
        profileWanted_ = false;
    }
    // A model without an index mark skips its page: the report says so.
    if (id == kOutputPage && !HasIndexMark(session_->ModelCode())) {
        session_->Report().index = CheckIndex({false, std::nullopt, 0.0}, session_->Profile());
    }
    if (shown_ != nullptr) {
        shown_->Arrive();
    } else {
        // The report and the editor measure nothing: the view stays, stopped again if the
        // assistant started it.
        session_->Views().Release();
    }
}

void TInstallationAssistant::Tick() {
    if (ended_ || session_->Abandoned()) {
        return;
    }
    session_->Views().Tick();
    if (AssistantPage* current = CurrentAssistantPage()) {
        current->Poll();
    }
}

QString TInstallationAssistant::HelpSection(int pageId) {
    switch (pageId) {
        case kElectronicsPage:
            return QStringLiteral("electronics");
        case kProfilePage:
            return QStringLiteral("profile");
        case kStrengthPage:
            return QStringLiteral("strength");
        case kQualityPage:
            return QStringLiteral("quality");
        case kIndexPage:
            return QStringLiteral("index");
        case kOutputPage:
            return QStringLiteral("output");
        case kReportPage:
            return QStringLiteral("report");
        default:
            return {};
    }
}

void TInstallationAssistant::ShowHelp() {
    session_->Window().ShowHelpSection(kHelpPage, HelpSection(currentId()));
}

void TInstallationAssistant::done(int result) {
    if (!ended_) {
        ended_ = true;
        timer_->stop();
        if (shown_ != nullptr) {
            shown_->Leave();
        }
        session_->Views().Restore();
    }
    QWizard::done(result);
}

void TInstallationAssistant::Abandon() {
    ended_ = true;
    timer_->stop();
    session_->Abandon();
    hide();
}

}  // namespace korvalin
