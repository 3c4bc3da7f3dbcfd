#pragma once
// The assistant's page on the signal quality. With the window in the Encoder Signal view,
// acquiring, it records the points the view's thread stores while the user moves the read head
// over the travel, shows the Lissajous figure and the ellipse-fit figures over the travel (worst
// and mean) with a verdict each. Where a figure fails on a model with adaptive gain and offset
// correction it offers the window's command for it (in the Status and Setup view, with its
// warning, Enable selected); when the electronics then report the correction on, it measures
// again and shows both measurements side by side, else it says so and measures on as before.

#include <optional>
#include <vector>

#include "assistant/assistant_page.h"
#include "core/acquisition/ring_cursor.h"
#include "core/assistant/quality_recording.h"
#include "core/assistant/signal_quality_verdicts.h"

class QLabel;
class QPushButton;

namespace korvalin {

class FittedTable;
class LissajousFigure;

class QualityPage final : public AssistantPage {
    Q_OBJECT

  public:
    // Where the page is with the correction.
    enum class Phase {
        Before,              // measuring as installed
        SwitchingToCorrect,  // the window goes to the Status and Setup view for the command
        AwaitingCorrection,  // the command waits in the window's dispatcher
        After,               // measuring again, after the command
    };

    // The table's columns.
    static constexpr int kFigureColumn = 0;
    static constexpr int kWorstColumn = 1;
    static constexpr int kMeanColumn = 2;
    static constexpr int kVerdictColumn = 3;
    static constexpr int kWorstAfterColumn = 4;
    static constexpr int kMeanAfterColumn = 5;
    static constexpr int kVerdictAfterColumn = 6;

    QualityPage(AssistantSession& session, QWidget* parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    void Arrive() override;
    void Poll() override;

    Phase CurrentPhase() const { return phase_; }
    const std::optional<SignalQualitySurvey>& Before() const { return before_.survey; }
    const std::optional<SignalQualitySurvey>& After() const { return after_.survey; }

  private:
    struct Measurement {
        QualityRecording recording;
        std::optional<SignalQualitySurvey> survey;
    };

    void BuildTable();
    Measurement& Active() { return phase_ == Phase::After ? after_ : before_; }
    void SetPhase(Phase phase);
    void Record();
    void Judge();
    void ShowMeasurement(const Measurement& measurement, int worstColumn);
    void ShowState();
    void StartAgain();
    // "Run Adaptive Correction...": to the Status and Setup view, where the command lives.
    void OfferCorrection();
    void RunCorrection();
    void CorrectionPerformed();
    // The command left the correction off: the page says so and measures on as installed.
    void KeepFirstMeasurement(const QString& outcome);
    bool CorrectionWanted() const;

    LissajousFigure* figure_ = nullptr;
    FittedTable* table_ = nullptr;
    QLabel* state_ = nullptr;
    // What came of the correction when it is not on.
    QLabel* outcome_ = nullptr;
    QLabel* verdict_ = nullptr;
    QPushButton* correct_ = nullptr;
    QPushButton* again_ = nullptr;

    Phase phase_ = Phase::Before;
    Measurement before_;
    Measurement after_;
    RingCursor cursor_;
    std::vector<std::int32_t> slots_;
    bool changed_ = true;
    int ticksSinceSurvey_ = 0;
    // The command's prompt is open: its modal loop runs the timer, which must not come back in.
    bool prompting_ = false;
};

}  // namespace korvalin
