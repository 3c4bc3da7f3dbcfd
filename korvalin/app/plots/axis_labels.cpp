/*
 * Gathers the form's labels into arrays ordered by their place on screen, so that texts can be
 * written by index.
 */
#include "plots/axis_labels.h"

#include "platform/qt_text.h"
#include "ui_TMainForm.h"

namespace korvalin {

AxisLabels LeftAxisLabels(Ui::TMainForm& ui) {
    return {ui.YValue1, ui.YValue2, ui.YValue3, ui.YValue4, ui.YValue5};
}

AxisLabels SecondAxisLabels(Ui::TMainForm& ui) {
    return {ui.YValue6, ui.YValue7, ui.YValue8, ui.YValue9, ui.YValue10};
}

// The widgets are numbered from the right, so the list runs backwards to put the axis minimum at
// index 0.
AxisLabels BottomAxisLabels(Ui::TMainForm& ui) {
    return {ui.XValue5, ui.XValue4, ui.XValue3, ui.XValue2, ui.XValue1};
}

// Turns the left axis into YValue5 to YValue1, the order WriteTexts needs when the first text is
// the minimum.
AxisLabels Upward(const AxisLabels& topToBottom) {
    return {topToBottom[4], topToBottom[3], topToBottom[2], topToBottom[1], topToBottom[0]};
}

void ShowLabels(const AxisLabels& labels, bool visible) {
    for (QLabel* label : labels) {
        label->setVisible(visible);
    }
}

void WriteTexts(const AxisLabels& labels, const AxisTexts& texts) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        labels[i]->setText(ToQString(texts[i]));
    }
}

}  // namespace korvalin
