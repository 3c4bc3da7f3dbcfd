#pragma once
// One string from several pieces, reserved once. Also the way to build a text that begins with a
// literal: GCC 12 takes "literal" + std::string for an overlapping or out-of-bounds copy
// (-Wrestrict, -Warray-bounds) in optimised builds, a false alarm that appending avoids.

#include <initializer_list>
#include <string>
#include <string_view>

namespace korvalin {

inline std::string Concat(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view piece : pieces) {
        text.append(piece);
    }
    return text;
}

}  // namespace korvalin
