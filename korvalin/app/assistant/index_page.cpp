#include "assistant/index_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "assistant/assistant_session.h"
#include "assistant/verdict_colours.h"
#include "core/report/report_summary.h"
#include "platform/qt_text.h"

namespace korvalin {
namespace {

constexpr double kMillisecondsPerSecond = 1000.0;

}  // namespace

IndexPage::IndexPage(AssistantSession& session, QWidget* parent) : AssistantPage(session, parent) {
    setObjectName(QStringLiteral("IndexPage"));
    setTitle(QStringLiteral("Index"));
    setSubTitle(
        QStringLiteral("Move over the index mark: press Center Index, then move the read "
                       "head over the index mark until the electronics report it "
                       "centred."));
    auto* layout = new QVBoxLayout(this);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("IndexStateText"));
    state_->setWordWrap(true);
    layout->addWidget(state_);
    auto* row = new QHBoxLayout;
    center_ = new QPushButton(QStringLiteral("&Center Index..."), this);
    center_->setObjectName(QStringLiteral("AssistantCenterIndexButton"));
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("IndexVerdictText"));
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    row->addWidget(center_);
    row->addWidget(verdict_, 1);
    layout->addLayout(row);
    layout->addStretch();
    connect(center_, &QPushButton::clicked, this, &IndexPage::CenterIndex);
}

void IndexPage::initializePage() {
    phase_ = Phase::Ready;
    check_.reset();
    ShowState();
}

void IndexPage::Arrive() {
    Session().Views().Enter(MainView::StatusAndSetup);
}

// A centring watched no more (the page left) leaves nothing measured; the button asks again.
void IndexPage::Leave() {
    if (phase_ == Phase::Requested || phase_ == Phase::Watching) {
        phase_ = Phase::Ready;
    }
}

bool IndexPage::isComplete() const {
    return phase_ == Phase::Ready || phase_ == Phase::Done;
}

void IndexPage::CenterIndex() {
    if (phase_ == Phase::Requested || phase_ == Phase::Watching || !Session().Views().Running()) {
        return;
    }
    prompting_ = true;
    Session().Window().CenterIndex();
    prompting_ = false;
    if (Session().Abandoned()) {
        return;
    }
    if (Session().Window().Device().Dispatch().Pending() == PendingAction::CenterIndex) {
        phase_ = Phase::Requested;
        check_.reset();
        // From before the command: the centred word comes once, and not one stored after the
        // command may be missed.
        cursor_ = RingCursor{};
        cursor_.Start(Session().Window().Device().Store().Ring(DataFileKind::SetupStatus));
        emit completeChanged();
    }
    ShowState();
}

void IndexPage::Poll() {
    if (prompting_ || Session().Abandoned()) {
        return;
    }
    if (phase_ == Phase::Requested && Session().Window().RequestsSettled()) {
        StartWatching();
    }
    if (phase_ == Phase::Watching) {
        Watch();
    }
    ShowState();
}

// The command has gone out and the status thread runs again. What it stored before the command
// is no centring's; the few words stored since cannot have ended one yet.
void IndexPage::StartWatching() {
    phase_ = Phase::Watching;
    indexState_ = {};
    BeginIndexCentering(indexState_);
    cursor_.Take(Session().Window().Device().Store().Ring(DataFileKind::SetupStatus), slots_);
    watched_.start();
}

void IndexPage::Watch() {
    const double seconds = static_cast<double>(watched_.elapsed()) / kMillisecondsPerSecond;
    Session().Views().TakeNewSamples(cursor_, slots_);
    const SetupStatusData& stored = Session().Window().Device().Store().SetupStatus();
    for (const std::int32_t slot : slots_) {
        const auto at = static_cast<std::size_t>(slot);
        if (StepIndexCentering(indexState_, static_cast<std::int16_t>(stored.status[at]))) {
            Finish({true, stored.position[at], seconds});
            return;
        }
    }
    if (seconds > Session().Profile().indexTimeoutSeconds) {
        Finish({true, std::nullopt, seconds});
    }
}

void IndexPage::Finish(const IndexSearch& search) {
    check_ = CheckIndex(search, Session().Profile());
    Session().Report().index = *check_;
    phase_ = Phase::Done;
    emit completeChanged();
}

void IndexPage::ShowState() {
    center_->setEnabled((phase_ == Phase::Ready || phase_ == Phase::Done) &&
                        Session().Views().Running());
    ShowVerdict(*verdict_, check_ ? check_->verdict : std::nullopt);
    switch (phase_) {
        case Phase::Ready:
            state_->setText(
                QStringLiteral("Press Center Index, then move the read head over the "
                               "index mark."));
            return;
        case Phase::Requested:
            state_->setText(QStringLiteral("Sending Center Index to the electronics..."));
            return;
        case Phase::Watching:
            state_->setText(
                QStringLiteral("Centring the index: move the read head over the index "
                               "mark (%1 s of %2 s)...")
                    .arg(static_cast<double>(watched_.elapsed()) / kMillisecondsPerSecond, 0, 'f',
                         1)
                    .arg(Session().Profile().indexTimeoutSeconds));
            return;
        case Phase::Done:
            if (check_ && check_->position) {
                state_->setText(
                    QStringLiteral("Index centred at %1.")
                        .arg(ToQString(PositionText(*check_->position, Session().Units()))));
            } else if (check_) {
                state_->setText(ToQString(check_->message));
            }
            return;
    }
}

bool IndexPage::validatePage() {
    return isComplete();
}

}  // namespace korvalin
