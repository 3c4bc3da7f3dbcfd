#pragma once
// Descriptors 0, 1 and 2 open before anything else is: a program started with one of them
// closed would otherwise get its serial port as that number, and write its output, its CSV or
// its messages, to the electronics.

namespace korvalin::ctl {

// /dev/null onto each of 0, 1 and 2 that is closed. Standard output's is read-only, so that
// printing to it fails and is reported instead of vanishing. False when one stays closed.
bool KeepStandardDescriptorsOpen();

}  // namespace korvalin::ctl
