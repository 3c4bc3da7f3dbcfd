#include "view_plot_area.h"

#include <QLabel>
#include <array>

#include "axis_labels.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

constexpr int kPanel = 20;
// Wide enough for the plots' values: "-40622.000" beside the box, "37613.25" under it.
constexpr int kYValueWidth = 72;
constexpr int kXValueWidth = 80;
constexpr int kValueHeight = 16;
// Gaps between the graph's panels and the labels outside them.
constexpr int kValueGap = 4;
constexpr int kNameHeight = 22;
constexpr int kNameGap = 4;
constexpr int kDescriptionGap = 26;
constexpr int kDescriptionHeight = 20;
constexpr int kTitleWidth = 160;
constexpr int kTitleHeight = 18;
constexpr int kXTitleWidth = 240;

// Five labels from the start of an axis to its end.
constexpr int AxisStep(int length) {
    return length / 4;
}

void PlaceValueColumn(const AxisLabels& labels, int x, int top, int height) {
    for (int i = 0; i < 5; ++i) {
        labels[static_cast<std::size_t>(i)]->setGeometry(
            x, top + i * AxisStep(height) - kValueHeight / 2, kYValueWidth, kValueHeight);
    }
}

}  // namespace

void PlacePlotArea(Ui::TMainForm& ui, QPoint graphOrigin, GraphSize graph) {
    const int left = graphOrigin.x();
    const int top = graphOrigin.y();
    const int width = graph.width;
    const int height = graph.height;
    const int outerLeft = left - kPanel;
    const int outerRight = left + width + kPanel;
    const int outerBottom = top + height + kPanel;

    ui.GraphBox->setGeometry(left, top, width, height);
    ui.LeftPanel->setGeometry(outerLeft, top, kPanel, height);
    ui.RightPanel->setGeometry(left + width, top, kPanel, height);
    ui.TopPanel->setGeometry(outerLeft, top - kPanel, width + 2 * kPanel, kPanel);
    ui.BottomPanel->setGeometry(outerLeft, top + height, width + 2 * kPanel, kPanel);

    ui.PlotNameText->setGeometry(outerLeft, top - kPanel - kNameGap - kNameHeight, width + kPanel,
                                 kNameHeight);
    ui.PlotDescriptionText->setGeometry(outerLeft, outerBottom + kDescriptionGap,
                                        width + 2 * kPanel, kDescriptionHeight);

    // Each vertical axis title sits in the row of the plot's name, flush with the outer edge of
    // its column of values: the left one ends where the left values end, before the name.
    const int valuesLeft = outerLeft - kValueGap - kYValueWidth;
    const int valuesRight = outerRight + kValueGap + kYValueWidth;
    const int titleTop = top - kPanel - kNameGap - kTitleHeight;
    ui.YAxisTextTop->setGeometry(outerLeft - kValueGap - kTitleWidth, titleTop, kTitleWidth,
                                 kTitleHeight);
    ui.YAxisTextTop->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.YAxisTextBottom->setGeometry(valuesRight - kTitleWidth, titleTop, kTitleWidth, kTitleHeight);
    ui.YAxisTextBottom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui.XAxisText->setGeometry(left + width / 2 - kXTitleWidth / 2,
                              outerBottom + kDescriptionGap + kDescriptionHeight + kValueGap,
                              kXTitleWidth, kTitleHeight);

    // The encoder signal plot has no horizontal axis title; its quality figures take that line,
    // as wide as the plot with its value labels.
    ui.SignalQualityText->setGeometry(valuesLeft, ui.XAxisText->y(), valuesRight - valuesLeft,
                                      kTitleHeight);

    PlaceValueColumn(LeftAxisLabels(ui), valuesLeft, top, height);
    PlaceValueColumn(SecondAxisLabels(ui), outerRight + kValueGap, top, height);
    const AxisLabels bottom = BottomAxisLabels(ui);
    for (int i = 0; i < 5; ++i) {
        bottom[static_cast<std::size_t>(i)]->setGeometry(
            left + i * AxisStep(width) - kXValueWidth / 2, outerBottom + kValueGap, kXValueWidth,
            kValueHeight);
    }
}

}  // namespace korvalin
