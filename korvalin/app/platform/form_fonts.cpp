/*
 * Builds the forms' font; a pixel size does not scale with the screen's DPI.
 */
#include "platform/form_fonts.h"

namespace korvalin {

QFont PixelFont(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace korvalin
