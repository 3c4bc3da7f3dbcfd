#pragma once
// The colours of the plot boxes: a black ground, olive grid lines, red and lime figures.

#include <QColor>

namespace korvalin {

inline const QColor kPlotBlack{0, 0, 0};
inline const QColor kPlotOlive{128, 128, 0};
inline const QColor kPlotRed{255, 0, 0};
inline const QColor kPlotLime{0, 255, 0};

}  // namespace korvalin
