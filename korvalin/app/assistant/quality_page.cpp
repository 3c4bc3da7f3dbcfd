#include "assistant/quality_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "assistant/assistant_session.h"
#include "assistant/fitted_table.h"
#include "assistant/lissajous_figure.h"
#include "assistant/verdict_colours.h"
#include "core/electronics/electronics_link.h"
#include "core/electronics/electronics_type.h"
#include "core/report/report_figures.h"
#include "platform/qt_text.h"

namespace korvalin {
namespace {

constexpr int kQualityTicksPerSurvey = 5;
constexpr int kColumns = 7;

const QStringList kHeaders = {QStringLiteral("Figure"),       QStringLiteral("Worst"),
                              QStringLiteral("Mean"),         QStringLiteral("Verdict"),
                              QStringLiteral("Worst after"),  QStringLiteral("Mean after"),
                              QStringLiteral("Verdict after")};

// Said when the command did not leave the correction on: the first measurement goes on.
const QString kCorrectionCancelledText = QStringLiteral(
    "The adaptive correction was cancelled: nothing was corrected, and the figures are those of "
    "the installation as it is.");
const QString kCorrectionOffText = QStringLiteral(
    "The electronics report the adaptive correction off: nothing was corrected, and the figures "
    "are those of the installation as it is.");

void SetCell(QTableWidget& table, int row, int column, const QString& text) {
    QTableWidgetItem* item = table.item(row, column);
    if (item == nullptr) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled);
        table.setItem(row, column, item);
    }
    item->setText(text);
}

}  // namespace

QualityPage::QualityPage(AssistantSession& session, QWidget* parent)
    : AssistantPage(session, parent) {
    setObjectName(QStringLiteral("QualityPage"));
    setTitle(QStringLiteral("Signal Quality"));
    setSubTitle(
        QStringLiteral("Move the read head slowly over the whole travel again, then "
                       "press Next."));
    auto* layout = new QVBoxLayout(this);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("QualityStateText"));
    state_->setWordWrap(true);
    layout->addWidget(state_);
    outcome_ = new QLabel(this);
    outcome_->setObjectName(QStringLiteral("CorrectionOutcomeText"));
    outcome_->setWordWrap(true);
    layout->addWidget(outcome_);
    // The figure takes what the table leaves; the table shows all its figures at the top.
    auto* row = new QHBoxLayout;
    figure_ = new LissajousFigure(this);
    figure_->setObjectName(QStringLiteral("LissajousFigure"));
    row->addWidget(figure_, 1);
    auto* column = new QVBoxLayout;
    table_ = new FittedTable(static_cast<int>(QualityFigures().size()), kColumns, this);
    table_->setObjectName(QStringLiteral("QualityTable"));
    table_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
    BuildTable();
    column->addWidget(table_);
    column->addStretch();
    row->addLayout(column);
    layout->addLayout(row, 1);

    auto* bottom = new QHBoxLayout;
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("QualityVerdictText"));
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    correct_ = new QPushButton(QStringLiteral("Run &Adaptive Correction..."), this);
    correct_->setObjectName(QStringLiteral("AdaptiveCorrectionButton"));
    again_ = new QPushButton(QStringLiteral("Start Again"), this);
    again_->setObjectName(QStringLiteral("RestartQualityButton"));
    bottom->addWidget(verdict_, 1);
    bottom->addWidget(correct_);
    bottom->addWidget(again_);
    layout->addLayout(bottom);
    connect(correct_, &QPushButton::clicked, this, &QualityPage::OfferCorrection);
    connect(again_, &QPushButton::clicked, this, &QualityPage::StartAgain);
}

void QualityPage::BuildTable() {
    table_->setHorizontalHeaderLabels(kHeaders);
    table_->verticalHeader()->hide();
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    // Nothing to pick in it: no current cell is framed.
    table_->setFocusPolicy(Qt::NoFocus);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    int row = 0;
    for (const QualityFigure& figure : QualityFigures()) {
        SetCell(*table_, row++, kFigureColumn, ToQString(figure.check));
    }
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void QualityPage::initializePage() {
    before_ = {};
    after_ = {};
    outcome_->clear();
    SetPhase(Phase::Before);
    Judge();
}

void QualityPage::Arrive() {
    cursor_ = RingCursor{};
    const bool correcting =
        phase_ == Phase::SwitchingToCorrect || phase_ == Phase::AwaitingCorrection;
    Session().Views().Enter(correcting ? MainView::StatusAndSetup : MainView::EncoderSignal);
}

void QualityPage::SetPhase(Phase phase) {
    phase_ = phase;
    const bool after = phase_ == Phase::After;
    for (const int column : {kWorstAfterColumn, kMeanAfterColumn, kVerdictAfterColumn}) {
        table_->setColumnHidden(column, !after);
    }
    table_->ContentsChanged();
    emit completeChanged();
}

bool QualityPage::isComplete() const {
    return phase_ == Phase::Before || phase_ == Phase::After;
}

void QualityPage::Poll() {
    if (prompting_ || Session().Abandoned()) {
        return;
    }
    switch (phase_) {
        case Phase::Before:
        case Phase::After:
            Record();
            break;
        case Phase::SwitchingToCorrect:
            if (Session().Views().Running()) {
                RunCorrection();
            }
            break;
        case Phase::AwaitingCorrection:
            if (Session().Window().RequestsSettled()) {
                CorrectionPerformed();
            }
            break;
    }
    ShowState();
}

void QualityPage::Record() {
    Session().Views().TakeNewSamples(cursor_, slots_);
    if (!slots_.empty()) {
        Active().recording.Add(Session().Window().Device().Store().EncoderSignal(), slots_);
        changed_ = true;
    }
    if (changed_ && ++ticksSinceSurvey_ >= kQualityTicksPerSurvey) {
        Judge();
    }
}

void QualityPage::Judge() {
    Measurement& active = Active();
    active.survey = SurveySignalQuality(active.recording.Readings(), Session().Profile());
    changed_ = false;
    ticksSinceSurvey_ = 0;
    figure_->SetPoints(active.recording.FigurePoints());
    ShowMeasurement(before_, kWorstColumn);
    ShowMeasurement(after_, kWorstAfterColumn);
    table_->ContentsChanged();
    const std::optional<SignalQualitySurvey>& shown = Active().survey;
    ShowVerdict(*verdict_,
                shown ? std::optional<Verdict>(shown->verdicts.Overall()) : std::nullopt);
}

void QualityPage::ShowMeasurement(const Measurement& measurement, int worstColumn) {
    int row = 0;
    for (const QualityFigure& figure : QualityFigures()) {
        if (!measurement.survey) {
            for (int column = worstColumn; column < worstColumn + 3; ++column) {
                SetCell(*table_, row, column, QString());
            }
            ++row;
            continue;
        }
        const SignalQualitySurvey& survey = *measurement.survey;
        SetCell(*table_, row, worstColumn, ToQString(figure.text(survey.worst.*figure.value)));
        SetCell(*table_, row, worstColumn + 1, ToQString(figure.text(survey.mean.*figure.value)));
        const Verdict verdict = survey.verdicts.*figure.verdict;
        SetCell(*table_, row, worstColumn + 2, ToQString(VerdictText(verdict)));
        table_->item(row, worstColumn + 2)->setForeground(VerdictColour(verdict));
        ++row;
    }
}

bool QualityPage::CorrectionWanted() const {
    return before_.survey && before_.survey->verdicts.Overall() == Verdict::Fail &&
           HasAdaptiveCorrection(Session().ModelCode());
}

void QualityPage::ShowState() {
    const bool offered = HasAdaptiveCorrection(Session().ModelCode());
    correct_->setVisible(offered);
    correct_->setEnabled(phase_ == Phase::Before && CorrectionWanted());
    again_->setEnabled(phase_ == Phase::Before || phase_ == Phase::After);
    switch (phase_) {
        case Phase::Before:
        case Phase::After: {
            const QString which =
                phase_ == Phase::After ? QStringLiteral("After the correction: ") : QString();
            state_->setText(
                Session().Views().Running()
                    ? which + QStringLiteral("%1 points, %2 readings")
                                  .arg(Active().recording.PointCount())
                                  .arg(Active().recording.Readings().size())
                    : which + QStringLiteral("Waiting for the Encoder Signal view to acquire..."));
            break;
        }
        case Phase::SwitchingToCorrect:
            state_->setText(
                QStringLiteral("The adaptive correction is set in the Status and Setup "
                               "view; waiting for it..."));
            break;
        case Phase::AwaitingCorrection:
            state_->setText(QStringLiteral("Waiting for the electronics to take the setting..."));
            break;
    }
}

void QualityPage::StartAgain() {
    Active() = {};
    cursor_ = RingCursor{};
    Judge();
}

void QualityPage::OfferCorrection() {
    if (phase_ != Phase::Before) {
        return;
    }
    Judge();
    SetPhase(Phase::SwitchingToCorrect);
    Session().Views().Enter(MainView::StatusAndSetup);
}

// The window's own command with its prompt, offered to switch the correction on; an answer of
// Cancel (nothing requested) goes back to the measurement as it was.
void QualityPage::RunCorrection() {
    prompting_ = true;
    Session().Window().OfferAdaptiveCorrection();
    prompting_ = false;
    if (Session().Abandoned()) {
        return;
    }
    if (Session().Window().Device().Dispatch().Pending() == PendingAction::SetAdaptiveCorrection) {
        SetPhase(Phase::AwaitingCorrection);
        return;
    }
    KeepFirstMeasurement(kCorrectionCancelledText);
}

// What the electronics report after the command decides: a correction that is not on has
// nothing to measure "after".
void QualityPage::CorrectionPerformed() {
    const ElectronicsLink* link = Session().Window().Device().Link();
    if (link == nullptr || !link->AdaptiveEnabled()) {
        KeepFirstMeasurement(kCorrectionOffText);
        return;
    }
    outcome_->clear();
    after_ = {};
    SetPhase(Phase::After);
    cursor_ = RingCursor{};
    Session().Views().Enter(MainView::EncoderSignal);
    Judge();
}

void QualityPage::KeepFirstMeasurement(const QString& outcome) {
    outcome_->setText(outcome);
    SetPhase(Phase::Before);
    cursor_ = RingCursor{};
    Session().Views().Enter(MainView::EncoderSignal);
}

bool QualityPage::validatePage() {
    if (!isComplete()) {
        return false;
    }
    Judge();
    InstallationReport& report = Session().Report();
    report.quality = QualityMeasurement{before_.survey, before_.recording.FigurePoints()};
    if (phase_ == Phase::After) {
        report.qualityAfterCorrection =
            QualityMeasurement{after_.survey, after_.recording.FigurePoints()};
    } else {
        report.qualityAfterCorrection.reset();
    }
    return true;
}

}  // namespace korvalin
