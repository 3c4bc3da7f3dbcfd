#pragma once
// File > Save Plot Image...: the plot box of the view on screen with its name, description,
// axis titles and value labels, as a PNG file.

#include <QImage>
#include <QString>
#include <optional>

#include "prompts/user_prompts.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

// The save dialog: PNG files.
FileDialogRequest SavePlotImageDialog();

// What the plot area shows now: the smallest rectangle around its visible controls.
QImage PlotAreaImage(Ui::TMainForm& ui);

// Writes the image as PNG; on failure, the message that names the file and the reason.
std::optional<QString> WritePlotImage(const QImage& image, const QString& file);

}  // namespace korvalin
