#pragma once
// Bytes as base64 text (the standard alphabet, padded with "="), for data: URIs.

#include <cstdint>
#include <span>
#include <string>

namespace korvalin {

std::string Base64(std::span<const std::uint8_t> bytes);

}  // namespace korvalin
