// The layout of each view: which controls show, their captions, and the plot area's size.

#include "main_form.h"

namespace korvalin {

void TMainForm::ConnectLayoutCommands() {}

void TMainForm::LayoutView(MainView) {}

}  // namespace korvalin
