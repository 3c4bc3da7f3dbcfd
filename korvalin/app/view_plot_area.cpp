#include "view_plot_area.h"

#include <QLabel>
#include <array>

#include "axis_labels.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

constexpr int kPanel = 20;
constexpr int kValueWidth = 48;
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
            x, top + i * AxisStep(height) - kValueHeight / 2, kValueWidth, kValueHeight);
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

    const int titleTop = top - kPanel - kNameGap - kTitleHeight;
    ui.YAxisTextTop->setGeometry(outerLeft - kTitleWidth / 3, titleTop, kTitleWidth, kTitleHeight);
    ui.YAxisTextBottom->setGeometry(outerRight + kValueGap * 6 - kTitleWidth, titleTop, kTitleWidth,
                                    kTitleHeight);
    ui.XAxisText->setGeometry(left + width / 2 - kXTitleWidth / 2,
                              outerBottom + kDescriptionGap + kDescriptionHeight + kValueGap,
                              kXTitleWidth, kTitleHeight);

    // The encoder signal plot has no horizontal axis title; its quality figures take that line,
    // as wide as the plot with its value labels.
    const int valuesLeft = outerLeft - kValueGap - kValueWidth;
    ui.SignalQualityText->setGeometry(valuesLeft, ui.XAxisText->y(),
                                      outerRight + kValueGap + kValueWidth - valuesLeft,
                                      kTitleHeight);

    PlaceValueColumn(LeftAxisLabels(ui), outerLeft - kValueGap - kValueWidth, top, height);
    PlaceValueColumn(SecondAxisLabels(ui), outerRight + kValueGap, top, height);
    const AxisLabels bottom = BottomAxisLabels(ui);
    for (int i = 0; i < 5; ++i) {
        bottom[static_cast<std::size_t>(i)]->setGeometry(
            left + i * AxisStep(width) - kValueWidth / 2, outerBottom + kValueGap, kValueWidth,
            kValueHeight);
    }
}

}  // namespace korvalin
