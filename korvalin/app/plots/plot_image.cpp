/*
 * Turns the plot area on screen into a picture and writes it to disk. The area is the union of the
 * visible controls' rectangles, so a hidden title or label does not widen it, and that part of
 * ClientArea is rendered in one grab.
 */
#include "plots/plot_image.h"

#include <QImageWriter>
#include <QLabel>
#include <QPixmap>
#include <initializer_list>

#include "plots/axis_labels.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

QRect VisibleBounds(std::initializer_list<QWidget*> controls) {
    QRect bounds;
    for (const QWidget* control : controls) {
        if (control->isVisibleTo(control->parentWidget())) {
            // geometry() is relative to a control's parent, while the result is used as an area of
            // ClientArea, so the listed controls must be its direct children.
            bounds = bounds.united(control->geometry());
        }
    }
    return bounds;
}

QRect VisibleBounds(const AxisLabels& labels) {
    return VisibleBounds({labels[0], labels[1], labels[2], labels[3], labels[4]});
}

}  // namespace

FileDialogRequest SavePlotImageDialog() {
    return {QStringLiteral("Save Plot Image as:"),
            QStringLiteral("PNG Image (*.png)|*.png|All Files (*.*)|*.*"), QStringLiteral("png")};
}

QImage PlotAreaImage(Ui::TMainForm& ui) {
    const QRect area =
        VisibleBounds({ui.GraphBox, ui.LeftPanel, ui.RightPanel, ui.TopPanel, ui.BottomPanel,
                       ui.PlotNameText, ui.PlotDescriptionText, ui.YAxisTextTop, ui.YAxisTextBottom,
                       ui.XAxisText, ui.SignalQualityText})
            .united(VisibleBounds(LeftAxisLabels(ui)))
            .united(VisibleBounds(SecondAxisLabels(ui)))
            .united(VisibleBounds(BottomAxisLabels(ui)));
    return ui.ClientArea->grab(area).toImage();
}

std::optional<QString> WritePlotImage(const QImage& image, const QString& file) {
    // The format is fixed here, so a name such as "plot.jpg" still gets PNG data.
    QImageWriter writer(file, "png");
    if (writer.write(image)) {
        return std::nullopt;
    }
    return QStringLiteral("The plot image could not be saved to \"%1\": %2")
        .arg(file, writer.errorString());
}

}  // namespace korvalin
