#pragma once
// The frame of the program's small dialogs: a fixed size, a title bar without buttons, and a
// place in the middle of the screen.

class QWidget;

namespace korvalin {

// Fixed size, title without caption buttons, above the other windows.
void FixPromptFrame(QWidget& dialog);
// Fixed size with the usual caption buttons.
void FixDialogFrame(QWidget& dialog);
void CentreOnScreen(QWidget& dialog);

}  // namespace korvalin
