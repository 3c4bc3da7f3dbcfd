#pragma once
// Every number the program writes or reads, in files, prompts and readouts, uses a point as
// its decimal separator, whatever the user's regional settings.

namespace korvalin {

// Call after the QApplication exists (it adopts the environment's locale when it is made).
void UseDecimalPoint();

}  // namespace korvalin
