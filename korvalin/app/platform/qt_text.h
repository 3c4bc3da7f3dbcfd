#pragma once
// The core's texts (UTF-8, std::string and std::string_view) as the widgets take them, and an
// edit box's text as the core takes it.

#include <QLineEdit>
#include <QString>
#include <string>
#include <string_view>

namespace korvalin {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string TextOf(const QLineEdit& box) {
    return box.text().toStdString();
}

}  // namespace korvalin
