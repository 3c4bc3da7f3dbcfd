#include "plots/view_plot_area.h"

#include <QLabel>
#include <array>

#include "plots/axis_labels.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

constexpr int kPanel = 20;
// Gaps between the graph's panels and the labels outside them.
constexpr int kValueGap = 4;
constexpr int kNameGap = 4;
constexpr int kDescriptionGap = 26;

// Five labels from the start of an axis to its end.
constexpr int AxisStep(int length) {
    return length / 4;
}

void PlaceValueColumn(const AxisLabels& labels, const PlotAreaDesign& design, int x, int top,
                      int height) {
    for (int i = 0; i < 5; ++i) {
        labels[static_cast<std::size_t>(i)]->setGeometry(
            x, top + i * AxisStep(height) - design.valueHeight / 2, design.yValueWidth,
            design.valueHeight);
    }
}

}  // namespace

const PlotAreaDesign& PlotAreaDesignFor(SizeClass sizeClass) {
    switch (sizeClass) {
        case SizeClass::Small:
            return kSmallPlotArea;
        case SizeClass::Large:
            return kLargePlotArea;
        case SizeClass::Medium:
            break;
    }
    return kMediumPlotArea;
}

void PlacePlotArea(Ui::TMainForm& ui, const PlotAreaDesign& design, GraphSize graph) {
    const int left = design.graphOrigin.x();
    const int top = design.graphOrigin.y();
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

    // The name row: the vertical axis titles at the outer ends, the plot's name between them.
    // The left title ends where the left values end, the right one where the right values end;
    // the name starts after the left title's text, so the two never share pixels.
    const int valuesLeft = outerLeft - kValueGap - design.yValueWidth;
    const int valuesRight = outerRight + kValueGap + design.yValueWidth;
    const int nameTop = top - kPanel - kNameGap - design.nameHeight;
    const int titleTop = nameTop + design.nameHeight - design.titleHeight;
    const int titleWidth = (valuesRight - valuesLeft) / 4;
    ui.YAxisTextTop->setGeometry(valuesLeft, titleTop, titleWidth, design.titleHeight);
    ui.YAxisTextTop->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    ui.YAxisTextBottom->setGeometry(valuesRight - titleWidth, titleTop, titleWidth,
                                    design.titleHeight);
    ui.YAxisTextBottom->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    const int nameLeft = valuesLeft + titleWidth;
    ui.PlotNameText->setGeometry(nameLeft, nameTop, valuesRight - titleWidth - nameLeft,
                                 design.nameHeight);
    ui.PlotNameText->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

    ui.PlotDescriptionText->setGeometry(outerLeft, outerBottom + kDescriptionGap,
                                        width + 2 * kPanel, design.descriptionHeight);
    ui.XAxisText->setGeometry(left + width / 2 - design.xTitleWidth / 2,
                              outerBottom + kDescriptionGap + design.descriptionHeight + kValueGap,
                              design.xTitleWidth, design.titleHeight);
    ui.XAxisText->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    // The encoder signal plot has no horizontal axis title; its quality figures take that line,
    // as wide as the plot with its value labels.
    ui.SignalQualityText->setGeometry(valuesLeft, ui.XAxisText->y(), valuesRight - valuesLeft,
                                      design.titleHeight);

    PlaceValueColumn(LeftAxisLabels(ui), design, valuesLeft, top, height);
    PlaceValueColumn(SecondAxisLabels(ui), design, outerRight + kValueGap, top, height);
    const AxisLabels bottom = BottomAxisLabels(ui);
    for (int i = 0; i < 5; ++i) {
        bottom[static_cast<std::size_t>(i)]->setGeometry(
            left + i * AxisStep(width) - design.xValueWidth / 2, outerBottom + kValueGap,
            design.xValueWidth, design.valueHeight);
    }
}

}  // namespace korvalin
