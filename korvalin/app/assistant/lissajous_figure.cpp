#include "assistant/lissajous_figure.h"

#include <QPainter>
#include <algorithm>
#include <utility>

#include "core/views/encoder_signal/signal_plot_pixels.h"
#include "plots/plot_colours.h"

namespace korvalin {

LissajousFigure::LissajousFigure(QWidget* parent) : QWidget(parent) {
    setMinimumSize(160, 160);
}

void LissajousFigure::SetPoints(std::vector<SignalPoint> points) {
    points_ = std::move(points);
    update();
}

QSize LissajousFigure::sizeHint() const {
    return {320, 320};
}

void LissajousFigure::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const int side = std::min(width(), height());
    const QRect box((width() - side) / 2, (height() - side) / 2, side, side);
    painter.fillRect(box, kPlotBlack);
    painter.setPen(kPlotOlive);
    painter.drawLine(box.left() + side / 2, box.top(), box.left() + side / 2, box.bottom());
    painter.drawLine(box.left(), box.top() + side / 2, box.right(), box.top() + side / 2);
    painter.setPen(kPlotRed);
    for (const SignalPoint& point : points_) {
        if (const std::optional<Pixel> dot = PreProcessedDot(point, side)) {
            painter.drawPoint(box.left() + dot->x, box.top() + dot->y);
        }
    }
}

}  // namespace korvalin
