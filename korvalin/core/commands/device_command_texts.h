/*
 * Holds the wording of the confirmations as constant views on string literals, so there is nothing
 * to allocate or release and the including sources share one definition. Adjacent literals are
 * joined without a separator, so the blank at the end of a piece is what keeps two words apart.
 */
#pragma once
// The warnings the device commands ask the user to confirm (OK or Cancel) before they change
// anything on the electronics.

#include <string_view>

namespace korvalin {

// The quoted message tells the user when to stop moving the sensor, so it has to match the message
// that is shown.
inline constexpr std::string_view kCenterIndexWarning =
    "This will center the encoder's index output pulse within the scale's index mark. The index "
    "pulse will also be aligned with the A-quad-B outputs for maximum repeatability. To proceed, "
    "click OK and move the sensor past the scale's index mark in each direction until the "
    "message 'index centered' appears. To exit without centering the index pulse, click Cancel.";

// Ends in a blank, as it always has.
inline constexpr std::string_view kZeroCounterWarning =
    "This will zero the position count in the Korvalin Electronics and should not be performed "
    "if operating in closed loop control.  To continue, click OK and To exit without zeroing the "
    "position, click Cancel. ";

// The buttons are named in the text, so the prompt that shows it needs an OK and a Cancel.
inline constexpr std::string_view kSoftwareResetWarning =
    "This will perform a system reset of the Korvalin electronics.  This command can be helpful "
    "if you desire to clear the contents of the data registers in the Korvalin electronics.  "
    "This function should not be used if the electronics are currently being used by any "
    "device, controller, or other program besides this software.  To proceed, click OK, to exit "
    "without performing a system reset, click Cancel.";

// Names both ports because electronics on either one are affected, not just those the program is
// talking to; the text has to change if the command's ports do.
inline constexpr std::string_view kHardwareResetWarning =
    "This will perform a hardware reset on both COM1 and COM2.  This is used to reset any "
    "Korvalin electronics that may be connected to either Com port.  This command can be helpful "
    "if the software cannot find the Korvalin electronics at startup and/or the power LED for "
    "the Korvalin electronics is not on.  This function should not be used if the electronics "
    "are currently being used by any device, controller, or other program besides this "
    "software.  To proceed, click OK, to exit without performing a hardware reset, click Cancel.";

// The splash caption while the hardware reset runs.
inline constexpr std::string_view kHardwareResetCaption = "Performing Hardware Reset...";

}  // namespace korvalin
