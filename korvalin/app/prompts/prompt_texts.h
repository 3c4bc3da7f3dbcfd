#pragma once
// The fixed texts of the program's prompts and message boxes.

#include <QString>

namespace korvalin {

inline const QString kCannotDetectText = QStringLiteral(
    "Cannot Detect Korvalin Electronics. Please Verify that Korvalin Electronics are connected "
    "to COM Port of the computer and that the power LED for the electronics is on.  Click "
    "'retry' to atempt to connect to electronics or 'ignore' to start the software in Demo "
    "Mode.");

inline const QString kCommunicationErrorText = QStringLiteral(
    "Error communicating with Korvalin Electronics. Please check connections and click 'Yes' to "
    "try reconnecting on current COM port, click 'All' to restart data collection and search "
    "all COM ports, or 'NO' to resume using the program in Demo Mode");

// Ends in a blank, as it always has.
inline const QString kCloseConfirmText = QStringLiteral("Close Korvalin Software? ");

inline const QString kShuttingDownText = QStringLiteral("Shutting Down Program...");
inline const QString kShuttingDownCaption = QStringLiteral("Korvalin Software");

}  // namespace korvalin
