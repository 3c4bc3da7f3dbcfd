#pragma once
// GraphBox: the plot box of the three plot views. It owns an image of its own size that the
// plots draw into; painting only copies the image, so a figure survives being covered or
// minimised. The image follows the box's size: a box laid out at another size starts black with
// the grid of that size. A live plot changes a few pixels a few hundred times a second; the box
// gathers the changed areas and repaints them at most kRepaintsPerSecond times a second.

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <span>

#include "core/plots/plot_pixel.h"

class QColor;

namespace korvalin {

// Which way a dot leans: the signal plot's dots go down to the right, the strength plot's up.
enum class DotSlope { Down, Up };

class GraphBox : public QWidget {
    Q_OBJECT

  public:
    explicit GraphBox(QWidget* parent = nullptr);

    // The figure as drawn, the size of the box.
    const QImage& Image();
    // Black with the grid.
    void Clear();

    // One drawing session on the image; the box repaints once it ends. Coordinates far outside
    // the box never reach the painter.
    class Canvas {
      public:
        explicit Canvas(GraphBox& box);
        ~Canvas();
        Canvas(const Canvas&) = delete;
        Canvas& operator=(const Canvas&) = delete;

        std::int32_t Width() const { return width_; }
        std::int32_t Height() const { return height_; }

        void Fill(const QColor& colour);
        // Olive lines dividing the box into 8 x 8 cells.
        void DrawPlotGrid();
        // A dot: a 2-pixel dotted line from `at` to its neighbour one step right and one step
        // down or up.
        void Dot(Pixel at, DotSlope slope, const QColor& colour);
        // The grid again where a dot at `at` was blacked out.
        void RestoreGridAround(Pixel at);
        // 1-pixel solid lines.
        void Segment(Pixel from, Pixel to, const QColor& colour);
        void Polyline(std::span<const Pixel> points, const QColor& colour);

      private:
        bool Near(Pixel p, std::int32_t margin) const;
        void Clipped(Pixel from, Pixel to);
        void GridLines();
        // Marks an area for repainting once the session ends.
        void Touch(const QRect& area);

        GraphBox& box_;
        std::int32_t width_;
        std::int32_t height_;
        QPainter painter_;
        QRect dirty_;
    };

    static constexpr int kRepaintsPerSecond = 25;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The image at the box's current size.
    QImage& SizedImage();
    // Repaints `area` with the next gathered repaint.
    void Changed(const QRect& area);
    void RepaintChanged();

    QImage image_;
    QRect changed_;
    QTimer repaint_;
};

}  // namespace korvalin
