/*
 * Paints the icons of the acquisition buttons in code. AcquisitionGlyph has GlyphPixmap draw the
 * action's shape once for each listed side and gathers the results in one QIcon. Shapes are
 * measured in fractions of the side, so their proportions hold at every size. QPixmap needs a
 * QGuiApplication, so call this only once one exists.
 */
#include "main_window/acquisition_glyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QPolygonF>

namespace korvalin {
namespace {

// Drawn at each size rather than scaled, so that small glyphs keep sharp edges.
constexpr int kGlyphSides[] = {12, 14, 16, 20, 24, 32, 48};
// Clear space around the shape, a fraction of the side.
constexpr double kGlyphMargin = 0.12;

const QColor kAcquireColour(40, 200, 70);
const QColor kStopColour(225, 50, 45);
const QColor kReplayColour(120, 175, 245);

QPolygonF Triangle(QPointF a, QPointF b, QPointF c) {
    return QPolygonF({a, b, c});
}

QPixmap GlyphPixmap(AcquisitionAction action, int side) {
    QPixmap pixmap(side, side);
    // A new pixmap's contents are undefined; clearing it keeps the surroundings of the shape
    // see-through.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double margin = side * kGlyphMargin;
    const QRectF box(margin, margin, side - 2 * margin, side - 2 * margin);
    const double middle = box.center().y();
    switch (action) {
        case AcquisitionAction::Acquire:
            painter.setBrush(kAcquireColour);
            painter.drawEllipse(box);
            break;
        case AcquisitionAction::Stop:
            painter.setBrush(kStopColour);
            // Inset half a margin more, since a square as wide as the circle covers more area: at
            // side 48 it is 30.72 wide, the circle 36.48.
            painter.drawRect(box.adjusted(margin / 2, margin / 2, -margin / 2, -margin / 2));
            break;
        case AcquisitionAction::Back: {
            painter.setBrush(kReplayColour);
            // The left triangle's base and the right one's tip share this x, so they touch without
            // overlapping.
            const double half = box.left() + box.width() / 2;
            painter.drawPolygon(
                Triangle({box.left(), middle}, {half, box.top()}, {half, box.bottom()}));
            painter.drawPolygon(
                Triangle({half, middle}, {box.right(), box.top()}, {box.right(), box.bottom()}));
            break;
        }
        case AcquisitionAction::View:
            painter.setBrush(kReplayColour);
            // Starting one margin further right brings the triangle's centroid nearer the middle.
            painter.drawPolygon(Triangle({box.left() + margin, box.top()},
                                         {box.left() + margin, box.bottom()},
                                         {box.right(), middle}));
            break;
    }
    return pixmap;
}

}  // namespace

QIcon AcquisitionGlyph(AcquisitionAction action) {
    QIcon icon;
    for (const int side : kGlyphSides) {
        icon.addPixmap(GlyphPixmap(action, side));
    }
    return icon;
}

}  // namespace korvalin
