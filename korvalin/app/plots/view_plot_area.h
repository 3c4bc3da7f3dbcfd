#pragma once
// Where the plot area's controls go for a graph of a given size: the four 20-pixel panels
// around the graph, the plot's name above and its description below, the axis titles and the
// five value labels of each axis spread evenly along it.

#include <QPoint>

#include "core/settings/window_design.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

// The plot area of one design: where the graph's top left corner is, and how large the labels
// around it are for the design's fonts.
struct PlotAreaDesign {
    // Far enough right that the left axis's value labels, wide enough for a position with its
    // decimals, clear the choice list; far enough down that the name row clears the
    // acquisition bar.
    QPoint graphOrigin;
    // Wide enough for the plots' values: "-40622.000" beside the box, "37613.25" under it.
    int yValueWidth;
    int xValueWidth;
    int valueHeight;
    int nameHeight;
    int descriptionHeight;
    int titleHeight;
    // The horizontal axis title, centred under the graph.
    int xTitleWidth;
};

inline constexpr PlotAreaDesign kSmallPlotArea{{246, 100}, 60, 66, 14, 18, 16, 16, 200};
inline constexpr PlotAreaDesign kMediumPlotArea{{296, 120}, 72, 80, 16, 22, 20, 18, 240};
inline constexpr PlotAreaDesign kLargePlotArea{{355, 134}, 110, 120, 22, 28, 26, 24, 320};

const PlotAreaDesign& PlotAreaDesignFor(SizeClass sizeClass);

void PlacePlotArea(Ui::TMainForm& ui, const PlotAreaDesign& design, GraphSize graph);

}  // namespace korvalin
