#include "assistant/output_page.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "assistant/assistant_session.h"
#include "assistant/verdict_colours.h"
#include "core/acquisition/ring_control.h"
#include "core/assistant/assistant_texts.h"
#include "core/assistant/distance_check.h"
#include "core/electronics/electronics_type.h"
#include "core/report/report_summary.h"
#include "platform/qt_text.h"

namespace korvalin {

OutputPage::OutputPage(AssistantSession& session, QWidget* parent)
    : AssistantPage(session, parent) {
    setObjectName(QStringLiteral("OutputPage"));
    setTitle(QStringLiteral("Output and Resolution"));
    setSubTitle(
        QStringLiteral("The electronics' interpolation and output setting, and a check "
                       "over a known distance."));
    auto* layout = new QVBoxLayout(this);

    auto* settings = new QFormLayout;
    interpolation_ = AddValue("OutputInterpolationText");
    output_ = AddValue("OutputSettingText");
    resolution_ = AddValue("OutputResolutionText");
    settings->addRow(QStringLiteral("Interpolation:"), interpolation_);
    outputCaption_ = new QLabel(QStringLiteral("Output frequency:"), this);
    settings->addRow(outputCaption_, output_);
    settings->addRow(QStringLiteral("Resolution:"), resolution_);
    layout->addLayout(settings);
    auto* commands = new QHBoxLayout;
    setInterpolation_ = new QPushButton(QStringLiteral("Set Interpolation..."), this);
    setInterpolation_->setObjectName(QStringLiteral("AssistantSetInterpolationButton"));
    setOutput_ = new QPushButton(QStringLiteral("Set Frequency..."), this);
    setOutput_->setObjectName(QStringLiteral("AssistantSetOutputButton"));
    commands->addWidget(setInterpolation_);
    commands->addWidget(setOutput_);
    commands->addStretch();
    layout->addLayout(commands);

    auto* check = new QGroupBox(QStringLiteral("Known distance (optional)"), this);
    auto* checkLayout = new QFormLayout(check);
    auto* startRow = new QHBoxLayout;
    noteStart_ = new QPushButton(QStringLiteral("Note Start"), check);
    noteStart_->setObjectName(QStringLiteral("NoteStartButton"));
    start_ = AddValue("StartPositionText");
    startRow->addWidget(noteStart_);
    startRow->addWidget(start_, 1);
    checkLayout->addRow(QStringLiteral("1. Note where the head is:"), startRow);
    auto* distanceRow = new QHBoxLayout;
    distance_ = new QLineEdit(check);
    distance_->setObjectName(QStringLiteral("KnownDistanceBox"));
    measure_ = new QPushButton(QStringLiteral("Measure"), check);
    measure_->setObjectName(QStringLiteral("MeasureDistanceButton"));
    distanceRow->addWidget(distance_, 1);
    distanceRow->addWidget(measure_);
    checkLayout->addRow(QStringLiteral("2. Move it, then type the distance moved:"), distanceRow);
    measured_ = AddValue("MeasuredDistanceText");
    error_ = AddValue("DistanceErrorText");
    ppm_ = AddValue("DistancePpmText");
    verdict_ = AddValue("DistanceVerdictText");
    message_ = AddValue("DistanceMessageText");
    message_->setWordWrap(true);
    checkLayout->addRow(QStringLiteral("Measured distance:"), measured_);
    checkLayout->addRow(QStringLiteral("Error:"), error_);
    checkLayout->addRow(QStringLiteral("Error in millionths:"), ppm_);
    checkLayout->addRow(QStringLiteral("Verdict:"), verdict_);
    checkLayout->addRow(message_);
    layout->addWidget(check);
    layout->addStretch();

    connect(setInterpolation_, &QPushButton::clicked, this,
            [this] { RunCommand(&AssistantWindow::SetInterpolation); });
    connect(setOutput_, &QPushButton::clicked, this,
            [this] { RunCommand(&AssistantWindow::SetOutput); });
    connect(noteStart_, &QPushButton::clicked, this, &OutputPage::NoteStart);
    connect(measure_, &QPushButton::clicked, this, &OutputPage::Measure);
}

QLabel* OutputPage::AddValue(const char* name) {
    auto* value = new QLabel(this);
    value->setObjectName(QString::fromLatin1(name));
    return value;
}

void OutputPage::initializePage() {
    startCounts_.reset();
    for (QLabel* label : {start_, measured_, error_, ppm_, verdict_, message_}) {
        label->clear();
    }
    ShowSettings();
}

void OutputPage::Arrive() {
    Session().Views().Enter(MainView::StatusAndSetup);
}

void OutputPage::Poll() {
    if (!prompting_) {
        ShowSettings();
    }
}

void OutputPage::RunCommand(void (AssistantWindow::*command)()) {
    if (prompting_ || !Session().Views().Running()) {
        return;
    }
    prompting_ = true;
    (Session().Window().*command)();
    prompting_ = false;
}

void OutputPage::ShowSettings() {
    const ReportDevice facts = Session().DeviceFacts();
    const std::uint8_t model = Session().ModelCode();
    const bool indexMode = IsIndexModeModel(model);
    interpolation_->setText(facts.interpolation > 0 ? QString::number(facts.interpolation)
                                                    : QString());
    outputCaption_->setText(indexMode ? QStringLiteral("Index mode:")
                                      : QStringLiteral("Output frequency:"));
    output_->setText(ToQString(facts.outputSetting).trimmed());
    resolution_->setText(ToQString(facts.resolution).trimmed());
    setOutput_->setText(indexMode ? QStringLiteral("Set Index Mode...")
                                  : QStringLiteral("Set Frequency..."));
    const bool ready = Session().Views().Running() && !prompting_;
    // The index-mode models have no interpolation setting, as the window's own button says.
    setInterpolation_->setVisible(!indexMode);
    setInterpolation_->setEnabled(ready && !indexMode);
    setOutput_->setEnabled(ready);
    noteStart_->setEnabled(ready);
    measure_->setEnabled(ready && startCounts_.has_value());
}

std::optional<std::int32_t> OutputPage::NewestPosition() const {
    if (!Session().Views().Running()) {
        return std::nullopt;
    }
    const SetupStatusData& stored = Session().Window().Device().Store().SetupStatus();
    const std::int32_t slot = NewestSlot(stored.control.fill.Load(), SetupStatusData::kCapacity);
    if (slot < 0) {
        return std::nullopt;
    }
    return stored.position[static_cast<std::size_t>(slot)];
}

void OutputPage::NoteStart() {
    startCounts_ = NewestPosition();
    const ReportUnits units = Session().Units();
    start_->setText(startCounts_ ? ToQString(PositionText(*startCounts_, units)) : QString());
    ShowSettings();
}

void OutputPage::Measure() {
    const std::optional<std::int32_t> now = NewestPosition();
    if (!startCounts_ || !now) {
        return;
    }
    const double measuredCounts = static_cast<double>(*now) - *startCounts_;
    const ReportUnits units = Session().Units();
    const std::optional<double> expected = ExpectedMove(TextOf(*distance_), measuredCounts);
    const std::optional<DistanceCheck> check =
        expected ? CheckDistanceInUnits(measuredCounts, *expected, 1.0 / units.unitsPerCount,
                                        Session().Profile())
                 : std::nullopt;
    if (!check) {
        message_->setText(QStringLiteral("Type the distance moved in %1, a number other than zero.")
                              .arg(ToQString(units.name)));
        return;
    }
    const DistanceTexts texts = DistanceCheckTexts(measuredCounts, *check, units);
    measured_->setText(ToQString(texts.measured));
    error_->setText(ToQString(texts.error));
    ppm_->setText(ToQString(texts.ppm));
    ShowVerdict(*verdict_, check->verdict);
    message_->clear();
    Session().Report().distance =
        DistanceMeasurement{*expected, measuredCounts * units.unitsPerCount, *check};
}

}  // namespace korvalin
