/*
 * Keeps the plot in an off-screen image and copies it to the widget when painted. Drawing goes
 * through a short-lived Canvas, which paints on the image at once and collects the touched area;
 * its destructor hands that area to the box. The box unites the areas of several canvases and
 * repaints them together when a single-shot timer ends, so frequent drawing does not mean a
 * repaint each time. A change of size replaces the image and leaves just the black background and
 * the grid, so the curves have to be drawn again.
 */
#include "plots/graph_box.h"

#include <QLineF>
#include <QPaintEvent>
#include <QPen>
#include <QPolygon>
#include <algorithm>

#include "core/plots/plot_grid.h"
#include "core/plots/segment_clip.h"
#include "plots/plot_colours.h"

namespace korvalin {
namespace {

// A dot covers at most two pixels around its ends; one this far outside the box changes nothing.
constexpr std::int32_t kDotReach = 3;
// Lines are handed to the painter only within this margin around the box; beyond it they are
// cut. The painter's own fixed-point arithmetic stays far from its limits.
constexpr std::int32_t kLineMargin = 1024;

QPen DotPen(const QColor& colour) {
    return QPen(colour, 2, Qt::DotLine, Qt::SquareCap);
}

QPen LinePen(const QColor& colour) {
    return QPen(colour, 1, Qt::SolidLine, Qt::SquareCap);
}

// Both ends count: length 100 and margin 3 accept -3 to 103.
bool Within(std::int32_t value, std::int32_t length, std::int32_t margin) {
    return value >= -margin && value <= length + margin;
}

QPoint ToQPoint(Pixel p) {
    return {p.x, p.y};
}

// The pixels a dot at `at` can cover, with a margin.
QRect DotBounds(Pixel at) {
    // For a dot at 10 this covers 7 to 14, eight pixels, on either axis.
    return {at.x - kDotReach, at.y - kDotReach, 2 * kDotReach + 2, 2 * kDotReach + 2};
}

}  // namespace

GraphBox::GraphBox(QWidget* parent) : QWidget(parent) {
    // Qt then does not erase the background first; paintEvent must cover its whole area, which it
    // does from the image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    repaint_.setSingleShot(true);
    repaint_.setInterval(1000 / kRepaintsPerSecond);
    connect(&repaint_, &QTimer::timeout, this, &GraphBox::RepaintChanged);
}

void GraphBox::Changed(const QRect& area) {
    changed_ |= area;
    // A running timer is left alone: restarted at each change, it would never end under steady
    // drawing.
    if (!repaint_.isActive()) {
        repaint_.start();
    }
}

void GraphBox::RepaintChanged() {
    update(changed_);
    changed_ = QRect();
}

QImage& GraphBox::SizedImage() {
    // An empty box still gets a pixel to paint on, so that drawing never meets a null image.
    const QSize boxSize = size().expandedTo(QSize(1, 1));
    if (image_.size() != boxSize) {
        image_ = QImage(boxSize, QImage::Format_RGB32);
        // Clear makes a Canvas, which calls SizedImage again. The new image is already in place by
        // then, so the sizes match and the nesting stops there.
        Clear();
    }
    return image_;
}

const QImage& GraphBox::Image() {
    return SizedImage();
}

void GraphBox::Clear() {
    Canvas canvas(*this);
    canvas.Fill(kPlotBlack);
    canvas.DrawPlotGrid();
}

void GraphBox::paintEvent(QPaintEvent* event) {
    const QImage& image = SizedImage();
    QPainter painter(this);
    // Source and target are the same rectangle, so image pixels and widget pixels match one to
    // one.
    painter.drawImage(event->rect(), image, event->rect());
}

GraphBox::Canvas::Canvas(GraphBox& box)
    : box_(box), width_(box.width()), height_(box.height()), painter_(&box.SizedImage()) {}

GraphBox::Canvas::~Canvas() {
    // The painter lets go of the image before the box learns of the change. An area wholly outside
    // the box starts no timer.
    painter_.end();
    const QRect changed = dirty_ & box_.rect();
    if (!changed.isEmpty()) {
        box_.Changed(changed);
    }
}

void GraphBox::Canvas::Touch(const QRect& area) {
    dirty_ |= area;
}

void GraphBox::Canvas::Fill(const QColor& colour) {
    painter_.fillRect(0, 0, width_, height_, colour);
    Touch(box_.rect());
}

void GraphBox::Canvas::DrawPlotGrid() {
    GridLines();
    Touch(box_.rect());
}

// Marks nothing as changed; each caller touches the area it really redrew, which for a restored
// dot is far less than the box.
void GraphBox::Canvas::GridLines() {
    const PlotGrid grid = GridFor(width_, height_);
    painter_.setPen(LinePen(kPlotOlive));
    for (const std::int32_t x : grid.vertical) {
        painter_.drawLine(x, 0, x, height_);
    }
    for (const std::int32_t y : grid.horizontal) {
        painter_.drawLine(0, y, width_, y);
    }
}

bool GraphBox::Canvas::Near(Pixel p, std::int32_t margin) const {
    return Within(p.x, width_, margin) && Within(p.y, height_, margin);
}

void GraphBox::Canvas::Dot(Pixel at, DotSlope slope, const QColor& colour) {
    if (!Near(at, kDotReach)) {
        return;
    }
    painter_.setPen(DotPen(colour));
    // A diagonal one pixel long: from (10, 10) it goes to (11, 11) for Down, otherwise to (11, 9),
    // as y grows downwards.
    painter_.drawLine(at.x, at.y, at.x + 1, slope == DotSlope::Down ? at.y + 1 : at.y - 1);
    Touch(DotBounds(at));
}

// Draws the grid lines alone and fills no background, so an old dot's pixels between the lines
// stay unless the caller paints over them.
void GraphBox::Canvas::RestoreGridAround(Pixel at) {
    if (!Near(at, kDotReach)) {
        return;
    }
    painter_.save();
    // The clip keeps the lines from crossing curves elsewhere; the restore lifts it again for
    // later drawing with this canvas.
    painter_.setClipRect(DotBounds(at));
    GridLines();
    painter_.restore();
    Touch(DotBounds(at));
}

void GraphBox::Canvas::Segment(Pixel from, Pixel to, const QColor& colour) {
    painter_.setPen(LinePen(colour));
    Clipped(from, to);
}

// Uses the pen its caller has set. Segments with both ends near the box are drawn as they are.
// Others are cut to the margin first: in a box 400 wide, x is kept between -1024 and 1424.
void GraphBox::Canvas::Clipped(Pixel from, Pixel to) {
    if (Near(from, kLineMargin) && Near(to, kLineMargin)) {
        painter_.drawLine(ToQPoint(from), ToQPoint(to));
        // A segment may run left or up, which would give a rectangle of negative size; normalized
        // puts its corners in order.
        Touch(QRect(ToQPoint(from), ToQPoint(to)).normalized().adjusted(-1, -1, 1, 1));
        return;
    }
    const ClipRect margin{-kLineMargin, -kLineMargin, static_cast<double>(width_) + kLineMargin,
                          static_cast<double>(height_) + kLineMargin};
    const auto cut = ClipSegment({static_cast<double>(from.x), static_cast<double>(from.y)},
                                 {static_cast<double>(to.x), static_cast<double>(to.y)}, margin);
    // No result means that nothing of the segment is left inside the margin, so nothing is drawn
    // or marked.
    if (cut) {
        painter_.drawLine(QLineF(cut->first.x, cut->first.y, cut->second.x, cut->second.y));
        Touch(box_.rect());
    }
}

void GraphBox::Canvas::Polyline(std::span<const Pixel> points, const QColor& colour) {
    if (points.size() < 2) {
        return;
    }
    painter_.setPen(LinePen(colour));
    // A single far point sends the whole line down the slower path, where each pair of neighbours
    // is checked and cut by itself.
    const bool allNear =
        std::all_of(points.begin(), points.end(), [&](Pixel p) { return Near(p, kLineMargin); });
    if (allNear) {
        QPolygon corners;
        corners.reserve(static_cast<qsizetype>(points.size()));
        for (const Pixel p : points) {
            corners.append(ToQPoint(p));
        }
        painter_.drawPolyline(corners);
        Touch(corners.boundingRect().adjusted(-1, -1, 1, 1));
        return;
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        Clipped(points[i - 1], points[i]);
    }
}

}  // namespace korvalin
