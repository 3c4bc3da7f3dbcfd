#pragma once
// The signal quality figures under the encoder signal plot: the plot reports the points it
// draws and erases, and the line shows the fit of the points on screen. Refitting waits for a
// quarter of a second after a change, so the line changes at most four times a second however
// fast the points arrive.

#include <QObject>
#include <QTimer>
#include <deque>

#include "core/views/encoder_signal/signal_plot_display.h"

class QLabel;

namespace korvalin {

class SignalQualityLine : public QObject {
    Q_OBJECT

  public:
    // The refresh timer, "SignalQualityTimer", belongs to the label.
    explicit SignalQualityLine(QLabel& label);

    void Add(const SignalPoint& point);
    // The oldest shown point equal to `point`.
    void Remove(const SignalPoint& point);
    void Clear();

    static constexpr int kRefreshMs = 250;

  private:
    void Changed();
    void Refresh();

    QLabel& label_;
    QTimer* refresh_;
    std::deque<SignalPoint> shown_;
};

}  // namespace korvalin
