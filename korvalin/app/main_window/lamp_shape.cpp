/*
 * Paints an outlined ellipse filled with the current colour; setting a different colour schedules
 * a repaint.
 */
#include "main_window/lamp_shape.h"

#include <QPainter>

namespace korvalin {

LampShape::LampShape(QWidget* parent)
    : QWidget(parent), brush_(palette().color(QPalette::Disabled, QPalette::WindowText)) {}

void LampShape::SetBrushColor(const QColor& colour) {
    if (colour != brush_) {
        brush_ = colour;
        update();
    }
}

void LampShape::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(brush_);
    // Inset by half the pen's width so the outline is not clipped: a width of 20 spans 0.5 to
    // 19.5.
    painter.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace korvalin
