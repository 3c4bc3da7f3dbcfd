#pragma once
// The core's texts (UTF-8, std::string and std::string_view) as the widgets take them.

#include <QString>
#include <string_view>

namespace korvalin {

inline QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace korvalin
