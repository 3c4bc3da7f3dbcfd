#pragma once
// Where the plot area's controls go for a graph of a given size: the four 20-pixel panels
// around the graph, the plot's name above and its description below, the axis titles and the
// five value labels of each axis spread evenly along it.

#include <QPoint>

#include "view_layout_tables.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

// The graph's top left corner in the medium design: far enough right that the left axis's value
// labels, wide enough for a position with its decimals, clear the choice list.
inline constexpr QPoint kMediumGraphOrigin{296, 120};

void PlacePlotArea(Ui::TMainForm& ui, QPoint graphOrigin, GraphSize graph);

}  // namespace korvalin
