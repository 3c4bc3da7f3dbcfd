// Draws the program's logo, shown by the about box, and writes it as logo.jpg into the folder
// given as the only argument (korvalin/forms/pictures). The file is committed; run this only to
// change the artwork:
//
//   cmake --build <build> --target make_logo_picture
//   QT_QPA_PLATFORM=offscreen <build>/tools/pictures/make_logo_picture korvalin/forms/pictures
//
// The picture: a read head over a strip of scale lines, with its sine and cosine below, on a
// dark blue ground.

#include <QColor>
#include <QDir>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <numbers>
#include <optional>

#include "jpeg_file.h"

namespace {

constexpr int kWidth = 210;
constexpr int kHeight = 200;
constexpr int kScaleTop = 118;
constexpr int kScaleHeight = 22;
constexpr int kLinePitch = 6;
constexpr double kWaveTop = 150.0;
constexpr double kWaveAmplitude = 16.0;
constexpr double kWavePeriod = 70.0;

void Ground(QPainter& painter) {
    QLinearGradient ground(0, 0, 0, kHeight);
    ground.setColorAt(0.0, QColor(20, 40, 90));
    ground.setColorAt(1.0, QColor(5, 12, 35));
    painter.fillRect(0, 0, kWidth, kHeight, ground);
}

void Scale(QPainter& painter) {
    painter.fillRect(10, kScaleTop, kWidth - 20, kScaleHeight, QColor(200, 205, 215));
    painter.setPen(QPen(QColor(40, 40, 50), 2));
    for (int x = 14; x < kWidth - 12; x += kLinePitch) {
        painter.drawLine(x, kScaleTop + 3, x, kScaleTop + kScaleHeight - 3);
    }
}

void ReadHead(QPainter& painter) {
    QLinearGradient body(0, 60, 0, kScaleTop);
    body.setColorAt(0.0, QColor(230, 60, 50));
    body.setColorAt(1.0, QColor(150, 20, 20));
    painter.setPen(QPen(QColor(90, 10, 10), 2));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(70, 62, 70, 50), 6, 6);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(34);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRectF(70, 62, 70, 50), Qt::AlignCenter, QStringLiteral("K"));
}

void Signals(QPainter& painter) {
    const QColor colours[] = {QColor(0, 255, 0), QColor(255, 220, 0)};
    for (int phase = 0; phase < 2; ++phase) {
        QPainterPath path;
        for (int x = 10; x <= kWidth - 10; ++x) {
            const double angle =
                2.0 * std::numbers::pi * (x - 10) / kWavePeriod - phase * std::numbers::pi / 2.0;
            const double y = kWaveTop + 18.0 - kWaveAmplitude * std::sin(angle);
            if (x == 10) {
                path.moveTo(x, y);
            } else {
                path.lineTo(x, y);
            }
        }
        painter.setPen(QPen(colours[phase], 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

void Title(QPainter& painter) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 60, 50));
    painter.drawText(QRectF(0, 10, kWidth, 40), Qt::AlignCenter, QStringLiteral("KORVALIN"));
}

QImage Logo() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    Ground(painter);
    Title(painter);
    Scale(painter);
    ReadHead(painter);
    Signals(painter);
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    return RunPictureGenerator(
        argc, argv, [](const QDir& folder) { return WriteJpeg(Logo(), folder, "logo.jpg"); });
}
