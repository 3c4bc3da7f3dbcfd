// Saving, loading and clearing the data sets.

#include "main_form.h"

namespace korvalin {

void TMainForm::ConnectDataFileCommands() {}

}  // namespace korvalin
