#pragma once
// The Lissajous figure of the assistant's signal quality page: the recorded points as the
// Encoder Signal view places its pre-processed dots (PreProcessedDot), in a square box with the
// centre cross, drawn anew from the points on every repaint.

#include <QWidget>
#include <vector>

#include "core/views/encoder_signal/signal_plot_display.h"

namespace korvalin {

class LissajousFigure final : public QWidget {
    Q_OBJECT

  public:
    explicit LissajousFigure(QWidget* parent = nullptr);

    void SetPoints(std::vector<SignalPoint> points);

    // The figure is a square in the middle of whatever room it gets.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<SignalPoint> points_;
};

}  // namespace korvalin
