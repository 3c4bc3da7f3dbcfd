#include "assistant/strength_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "assistant/assistant_session.h"
#include "assistant/strength_travel_plot.h"
#include "assistant/verdict_colours.h"
#include "core/assistant/assistant_texts.h"
#include "core/report/report_figures.h"
#include "core/report/report_summary.h"
#include "platform/qt_text.h"

namespace korvalin {
namespace {

// The survey is worked out again at most this often (ticks of the assistant's timer): it reads
// every sample of the pass.
constexpr int kStrengthTicksPerSurvey = 5;

constexpr SignalBand kBands[] = {SignalBand::Optimal, SignalBand::Good, SignalBand::Marginal,
                                 SignalBand::Poor};
const char* const kBandShareNames[] = {"OptimalShareText", "GoodShareText", "MarginalShareText",
                                       "PoorShareText"};

QString Position(double counts, const ReportUnits& units) {
    return ToQString(PositionText(counts, units));
}

}  // namespace

StrengthPage::StrengthPage(AssistantSession& session, QWidget* parent)
    : AssistantPage(session, parent) {
    setObjectName(QStringLiteral("StrengthPage"));
    setTitle(QStringLiteral("Signal Strength over the Travel"));
    setSubTitle(
        QStringLiteral("Move the read head slowly over the whole travel, then press Next."));
    auto* layout = new QVBoxLayout(this);
    state_ = new QLabel(this);
    state_->setObjectName(QStringLiteral("StrengthStateText"));
    layout->addWidget(state_);
    plot_ = new StrengthTravelPlot(this);
    plot_->setObjectName(QStringLiteral("StrengthTravelPlot"));
    layout->addWidget(plot_, 1);

    auto* grid = new QGridLayout;
    travel_ = AddFigure(*grid, 0, 0, QStringLiteral("Travel covered:"), "TravelCoveredText");
    minimum_ = AddFigure(*grid, 1, 0, QStringLiteral("Minimum strength:"), "MinimumStrengthText");
    minimumAt_ = AddFigure(*grid, 2, 0, QStringLiteral("Minimum at:"), "MinimumAtText");
    mean_ = AddFigure(*grid, 3, 0, QStringLiteral("Mean strength:"), "MeanStrengthText");
    maximum_ = AddFigure(*grid, 4, 0, QStringLiteral("Maximum strength:"), "MaximumStrengthText");
    for (std::size_t i = 0; i < std::size(kBands); ++i) {
        bandShares_.push_back(AddFigure(*grid, static_cast<int>(i), 2,
                                        ToQString(BandTitle(kBands[i])) + u':',
                                        kBandShareNames[i]));
    }
    overSignalShare_ =
        AddFigure(*grid, 4, 2, QStringLiteral("Over signal:"), "OverSignalShareText");
    notCovered_ = AddFigure(*grid, 5, 2, QStringLiteral("Not covered:"), "NotCoveredShareText");
    layout->addLayout(grid);

    auto* stretches = new QGridLayout;
    weakStretches_ =
        AddFigure(*stretches, 0, 0, QStringLiteral("Weak stretches:"), "WeakStretchesText");
    overSignalStretches_ = AddFigure(*stretches, 1, 0, QStringLiteral("Over-signal stretches:"),
                                     "OverSignalStretchesText");
    weakStretches_->setWordWrap(true);
    overSignalStretches_->setWordWrap(true);
    layout->addLayout(stretches);

    auto* verdictRow = new QHBoxLayout;
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("StrengthVerdictText"));
    QFont bold = verdict_->font();
    bold.setBold(true);
    verdict_->setFont(bold);
    finding_ = new QLabel(this);
    finding_->setObjectName(QStringLiteral("StrengthFindingText"));
    finding_->setWordWrap(true);
    auto* again = new QPushButton(QStringLiteral("Start Again"), this);
    again->setObjectName(QStringLiteral("RestartStrengthButton"));
    verdictRow->addWidget(verdict_);
    verdictRow->addWidget(finding_, 1);
    verdictRow->addWidget(again);
    layout->addLayout(verdictRow);
    connect(again, &QPushButton::clicked, this, &StrengthPage::StartAgain);
}

QLabel* StrengthPage::AddFigure(QGridLayout& grid, int row, int column, const QString& caption,
                                const char* name) {
    auto* value = new QLabel(this);
    value->setObjectName(QString::fromLatin1(name));
    grid.addWidget(new QLabel(caption, this), row, column);
    grid.addWidget(value, row, column + 1);
    return value;
}

void StrengthPage::initializePage() {
    StartAgain();
}

// Back from a later page the recording goes on, from the samples stored from now on.
void StrengthPage::Arrive() {
    Session().Views().Enter(MainView::SignalStrength);
    cursor_ = RingCursor{};
}

void StrengthPage::StartAgain() {
    recording_.Clear();
    cursor_ = RingCursor{};
    changed_ = true;
    Judge();
}

void StrengthPage::Poll() {
    AssistantViews& views = Session().Views();
    views.TakeNewSamples(cursor_, slots_);
    if (!slots_.empty()) {
        recording_.Add(Session().Window().Device().Store().SignalStrength(), slots_);
        changed_ = true;
    }
    state_->setText(views.Running()
                        ? QStringLiteral("Recording: %1 samples").arg(recording_.Samples().size())
                        : QStringLiteral("Waiting for the Signal Strength view to acquire..."));
    if (changed_ && ++ticksSinceSurvey_ >= kStrengthTicksPerSurvey) {
        Judge();
    }
}

void StrengthPage::Judge() {
    survey_ = SurveyStrength(recording_.Samples(), Session().Profile());
    changed_ = false;
    ticksSinceSurvey_ = 0;
    ShowSurvey();
}

void StrengthPage::ShowSurvey() {
    const ReportUnits units = Session().Units();
    plot_->SetSamples(recording_.Samples());
    travel_->setText(Position(static_cast<double>(survey_.travel), units));
    if (survey_.figures) {
        minimum_->setText(ToQString(StrengthText(survey_.figures->minimum)));
        minimumAt_->setText(Position(static_cast<double>(survey_.figures->minimumAt), units));
        mean_->setText(ToQString(StrengthText(survey_.figures->mean)));
        maximum_->setText(ToQString(StrengthText(survey_.figures->maximum)));
    } else {
        for (QLabel* label : {minimum_, minimumAt_, mean_, maximum_}) {
            label->clear();
        }
    }
    for (std::size_t i = 0; i < std::size(kBands); ++i) {
        bandShares_[i]->setText(ToQString(PercentText(survey_.shares.Of(kBands[i]))));
    }
    overSignalShare_->setText(ToQString(PercentText(survey_.shares.overSignal)));
    notCovered_->setText(ToQString(PercentText(survey_.shares.notCovered)));
    weakStretches_->setText(ToQString(StretchesText(survey_.weakStretches, units)));
    overSignalStretches_->setText(ToQString(StretchesText(survey_.overSignalStretches, units)));
    ShowVerdict(*verdict_, survey_.verdict);
    finding_->setText(ToQString(StrengthFindingText(survey_, Session().Profile())));
}

bool StrengthPage::validatePage() {
    Judge();
    const std::span<const StrengthSample> samples = recording_.Samples();
    Session().Report().strength =
        StrengthMeasurement{survey_, std::vector<StrengthSample>(samples.begin(), samples.end())};
    return true;
}

}  // namespace korvalin
