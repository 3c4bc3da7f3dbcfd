// File > Save Plot Image...: no serial line is involved, so it does not wait for the dispatcher.

#include <QAction>

#include "main_form.h"
#include "plot_image.h"
#include "ui_TMainForm.h"

namespace korvalin {

void TMainForm::ConnectPlotImageCommand() {
    connect(ui_->SavePlotImage1, &QAction::triggered, this, &TMainForm::SavePlotImage1Click);
}

// The picture is taken when the command is chosen: what the user saw, not what the plot shows
// once the dialog closes.
void TMainForm::SavePlotImage1Click() {
    const QImage image = PlotAreaImage(*ui_);
    const std::optional<QString> file = prompts_->SaveFile(SavePlotImageDialog());
    if (!file) {
        return;
    }
    if (const std::optional<QString> failure = WritePlotImage(image, *file)) {
        prompts_->Error(*failure);
    }
}

}  // namespace korvalin
