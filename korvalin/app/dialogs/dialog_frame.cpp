/*
 * Fixes the frame and size of a dialog that is already laid out, and centres it.
 */
#include "dialogs/dialog_frame.h"

#include <QScreen>
#include <QWidget>

namespace korvalin {

void FixPromptFrame(QWidget& dialog) {
    // Changing the flags hides a window already on screen, so this belongs before the first show.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint);
    dialog.setFixedSize(dialog.size());
}

void FixDialogFrame(QWidget& dialog) {
    dialog.setFixedSize(dialog.size());
}

void CentreOnScreen(QWidget& dialog) {
    if (const QScreen* screen = dialog.screen()) {
        // The available area leaves out task bars. A 400 by 300 frame in 1920 by 1040 at the
        // origin goes to (760, 370).
        QRect frame = dialog.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        dialog.move(frame.topLeft());
    }
}

}  // namespace korvalin
