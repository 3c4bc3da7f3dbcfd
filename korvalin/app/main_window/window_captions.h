#pragma once
// The main window's caption: the program's name, then what the window is doing.

#include <QString>

namespace korvalin {

inline const QString kProgramCaption = QStringLiteral("Quendel Korvalin Software");
inline const QString kDemoCaption = kProgramCaption + QStringLiteral(" - Demo Mode");

}  // namespace korvalin
