// Draws the signal level pictures of the main window and writes them as JPEG files into the
// folder given as the only argument (korvalin/forms/pictures): the level bar, the eight side
// strips (one picture per colour, left and right alike) and the pointer. The files are committed;
// run this only to change the artwork:
//
//   cmake --build <build> --target make_signal_pictures
//   QT_QPA_PLATFORM=offscreen <build>/tools/pictures/make_signal_pictures korvalin/forms/pictures
//
// The band edges of the bar are where the pointer stands for the band thresholds, worked out by
// the same PointerTop the status display uses, so the bar and the pointer agree to the pixel.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "core/views/status/status_view_model.h"
#include "jpeg_file.h"

namespace {

using korvalin::PointerTop;

constexpr int kBarWidth = 38;
constexpr int kBarHeight = 300;
constexpr int kStripWidth = 16;
constexpr int kPointerWidth = 89;
constexpr int kPointerHeight = 38;

struct Band {
    const char* file;
    QColor colour;
    // The magnitude at the band's lower edge; the bottom band has none.
    float lowerEdge;
    // The strip's height in the window's medium design.
    int stripHeight;
};

// Top to bottom: "Optimal", "Good", "Marginal", "Poor".
const std::array<Band, 4> kBands{{
    {"strip_green.jpg", QColor(40, 215, 40), 230.0f, 165},
    {"strip_darkgreen.jpg", QColor(0, 115, 25), 154.0f, 45},
    {"strip_yellow.jpg", QColor(250, 220, 0), 123.0f, 18},
    {"strip_red.jpg", QColor(225, 20, 20), 0.0f, 65},
}};

// The bar row where the pointer's middle stands for a magnitude: its top, less the bar's top.
int PointerRow(float magnitude) {
    return PointerTop(magnitude, kBarHeight, 0);
}

// A cylinder lit from the front left: dark at both rims, a soft highlight left of the middle.
QColor Shaded(const QColor& base, int x, int width) {
    const double t = (x + 0.5) / width;
    const double across = 2.0 * t - 1.0;
    const double facing = std::sqrt(std::max(0.0, 1.0 - across * across));
    const double light = 0.3 + 0.7 * std::max(0.0, 0.92 * facing - 0.38 * across);
    const double highlight = 0.5 * std::exp(-std::pow((t - 0.33) / 0.1, 2.0));
    auto channel = [&](int value) {
        const double lit = std::min(255.0, value * light);
        return static_cast<int>(std::lround(lit + (255.0 - lit) * highlight));
    };
    return QColor(channel(base.red()), channel(base.green()), channel(base.blue()));
}

void FillShaded(QImage& image, int top, int bottom, const QColor& base) {
    for (int x = 0; x < image.width(); ++x) {
        const QRgb pixel = Shaded(base, x, image.width()).rgb();
        for (int y = top; y < bottom; ++y) {
            image.setPixel(x, y, pixel);
        }
    }
}

QImage Bar() {
    QImage image(kBarWidth, kBarHeight, QImage::Format_RGB32);
    int top = 0;
    for (const Band& band : kBands) {
        const int bottom = band.lowerEdge > 0.0f ? PointerRow(band.lowerEdge) : kBarHeight;
        FillShaded(image, top, bottom, band.colour);
        top = bottom;
    }
    return image;
}

QImage Strip(const Band& band) {
    QImage image(kStripWidth, band.stripHeight, QImage::Format_RGB32);
    FillShaded(image, 0, band.stripHeight, band.colour);
    return image;
}

// A red arrow head whose tip, at the left edge, marks the level with the picture's middle row,
// and the words "Signal Level" in white beside it.
QImage Pointer() {
    QImage image(kPointerWidth, kPointerHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = kPointerHeight / 2.0;
    QPainterPath head;
    head.moveTo(0.0, middle);
    head.lineTo(20.0, middle - 13.0);
    head.lineTo(20.0, middle + 13.0);
    head.closeSubpath();
    QLinearGradient shade(0.0, middle - 13.0, 0.0, middle + 13.0);
    shade.setColorAt(0.0, QColor(255, 110, 110));
    shade.setColorAt(0.45, QColor(235, 0, 0));
    shade.setColorAt(1.0, QColor(140, 0, 0));
    painter.fillPath(head, shade);

    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(25, 2, kPointerWidth - 25, kPointerHeight / 2 - 2),
                     Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Signal"));
    painter.drawText(QRect(25, kPointerHeight / 2, kPointerWidth - 25, kPointerHeight / 2 - 2),
                     Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Level"));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    return RunPictureGenerator(argc, argv, [](const QDir& folder) {
        bool ok = WriteJpeg(Bar(), folder, "signal_bar.jpg");
        for (const Band& band : kBands) {
            ok = WriteJpeg(Strip(band), folder, band.file) && ok;
        }
        return WriteJpeg(Pointer(), folder, "strength_pointer.jpg") && ok;
    });
}
