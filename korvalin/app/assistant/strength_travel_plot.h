#pragma once
// The strength over the travel as the assistant records it: each pixel column spans the weakest
// to the strongest sample recorded over its stretch of the travel, coloured by the status
// display's band of the weakest, with the over-signal level as a line. Drawn anew from the
// samples on every repaint, so the width of the recording does not matter.

#include <QWidget>
#include <span>
#include <vector>

#include "core/assistant/strength_survey.h"

namespace korvalin {

class StrengthTravelPlot final : public QWidget {
    Q_OBJECT

  public:
    explicit StrengthTravelPlot(QWidget* parent = nullptr);

    // The samples to draw; they stay the caller's and must stay valid until the next call.
    void SetSamples(std::span<const StrengthSample> samples);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::span<const StrengthSample> samples_;
};

}  // namespace korvalin
