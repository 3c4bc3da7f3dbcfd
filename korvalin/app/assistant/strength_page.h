#pragma once
// The assistant's page on the signal strength over the travel. With the window in the Signal
// Strength view, acquiring, it records every sample the view's thread stores while the user
// moves the read head over the travel, plots strength against position and judges the pass by
// the acceptance profile: the travel covered, the weakest, mean and strongest sample and where
// the weakest is, the share of the travel in each band of the status display's level, and the
// stretches that are too weak or over signal, by position.

#include <QString>
#include <vector>

#include "assistant/assistant_page.h"
#include "core/acquisition/ring_cursor.h"
#include "core/assistant/strength_recording.h"
#include "core/assistant/strength_survey.h"

class QLabel;
class QGridLayout;
class QPushButton;

namespace korvalin {

class StrengthTravelPlot;

class StrengthPage final : public AssistantPage {
    Q_OBJECT

  public:
    StrengthPage(AssistantSession& session, QWidget* parent = nullptr);

    void initializePage() override;
    bool validatePage() override;
    void Arrive() override;
    void Poll() override;

    const StrengthSurvey& Survey() const { return survey_; }

  private:
    QLabel* AddFigure(QGridLayout& grid, int row, int column, const QString& caption,
                      const char* name);
    // Forgets what was recorded; recording goes on from the next sample stored.
    void StartAgain();
    void Judge();
    void ShowSurvey();

    StrengthTravelPlot* plot_ = nullptr;
    QLabel* state_ = nullptr;
    QLabel* travel_ = nullptr;
    QLabel* minimum_ = nullptr;
    QLabel* minimumAt_ = nullptr;
    QLabel* mean_ = nullptr;
    QLabel* maximum_ = nullptr;
    std::vector<QLabel*> bandShares_;
    QLabel* overSignalShare_ = nullptr;
    QLabel* notCovered_ = nullptr;
    QLabel* weakStretches_ = nullptr;
    QLabel* overSignalStretches_ = nullptr;
    QLabel* finding_ = nullptr;
    QLabel* verdict_ = nullptr;

    RingCursor cursor_;
    std::vector<std::int32_t> slots_;
    StrengthRecording recording_;
    StrengthSurvey survey_;
    // Samples came in since the last survey.
    bool changed_ = true;
    int ticksSinceSurvey_ = 0;
};

}  // namespace korvalin
