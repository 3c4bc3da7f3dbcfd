#pragma once
// The value labels around the plot box, five per axis: YValue1 to YValue5 on the left axis and
// YValue6 to YValue10 on the second, each from the top down, and XValue5 to XValue1 under the
// box from left to right.

#include <QLabel>
#include <array>

#include "core/plots/plot_axis_texts.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

using AxisLabels = std::array<QLabel*, 5>;

AxisLabels LeftAxisLabels(Ui::TMainForm& ui);
AxisLabels SecondAxisLabels(Ui::TMainForm& ui);
// Left to right, from the axis minimum.
AxisLabels BottomAxisLabels(Ui::TMainForm& ui);

// A vertical axis's labels from the bottom up, from the axis minimum.
AxisLabels Upward(const AxisLabels& topToBottom);

void ShowLabels(const AxisLabels& labels, bool visible);
// The core's texts, the first into the first label.
void WriteTexts(const AxisLabels& labels, const AxisTexts& texts);

}  // namespace korvalin
