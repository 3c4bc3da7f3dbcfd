#pragma once
// Every form uses Arial at fixed pixel heights (on Linux the name maps to a font with the same
// metrics), so a layout of fixed coordinates measures the same on every screen.

#include <QFont>

namespace korvalin {

QFont PixelFont(int pixels, bool bold);

}  // namespace korvalin
