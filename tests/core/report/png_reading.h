#pragma once
// Reading back what the report writes: base64 text to bytes, and a PNG's chunks checked (the
// signature, each CRC) with its header and its inflated rows.

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin::testing_support {

// Nothing for text that is not padded base64 of the standard alphabet.
inline std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at < text.size(); at += 4) {
        std::uint32_t group = 0;
        int padding = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = text[at + i];
            const bool lastGroup = at + 4 == text.size();
            if (c == '=' && lastGroup && i >= 2) {
                ++padding;
                group <<= 6;
                continue;
            }
            const std::size_t value = kAlphabet.find(c);
            if (value == std::string_view::npos || padding > 0) {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        if (padding < 1) {
            bytes.push_back(static_cast<std::uint8_t>(group));
        }
    }
    return bytes;
}

struct PngContents {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t bitDepth = 0;
    std::uint8_t colourType = 0;
    std::vector<std::string> chunkTypes;
    std::vector<std::uint8_t> rows;  // the IDAT data inflated
    std::string problem;             // empty when the file read cleanly
};

inline std::uint32_t PngBigEndian(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return (static_cast<std::uint32_t>(bytes[at]) << 24) |
           (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3];
}

// Inflates all of `deflated`, at most `limit` bytes; nothing when zlib finds it broken.
inline std::optional<std::vector<std::uint8_t>> Inflate(const std::vector<std::uint8_t>& deflated,
                                                        std::size_t limit) {
    std::vector<std::uint8_t> inflated(limit + 1);
    uLongf size = static_cast<uLongf>(inflated.size());
    if (uncompress(inflated.data(), &size, deflated.data(), static_cast<uLong>(deflated.size())) !=
        Z_OK) {
        return std::nullopt;
    }
    inflated.resize(size);
    return inflated;
}

inline PngContents ReadPng(const std::vector<std::uint8_t>& png) {
    PngContents contents;
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < signature.size() ||
        !std::equal(signature.begin(), signature.end(), png.begin())) {
        contents.problem = "no PNG signature";
        return contents;
    }
    std::vector<std::uint8_t> idat;
    std::size_t at = signature.size();
    while (at + 12 <= png.size()) {
        const std::uint32_t length = PngBigEndian(png, at);
        if (at + 12 + length > png.size()) {
            contents.problem = "chunk runs past the end";
            return contents;
        }
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        const std::uint8_t* data = png.data() + at + 8;
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), png.data() + at + 4, length + 4);
        if (crc != PngBigEndian(png, at + 8 + length)) {
            contents.problem = "bad CRC in " + type;
            return contents;
        }
        contents.chunkTypes.push_back(type);
        if (type == "IHDR" && length == 13) {
            contents.width = PngBigEndian(png, at + 8);
            contents.height = PngBigEndian(png, at + 12);
            contents.bitDepth = data[8];
            contents.colourType = data[9];
        } else if (type == "IDAT") {
            idat.insert(idat.end(), data, data + length);
        }
        at += 12 + length;
    }
    if (at != png.size()) {
        contents.problem = "bytes after the last chunk";
        return contents;
    }
    // One filter byte and three bytes a pixel per row; more would show as a longer result.
    const std::size_t expected = static_cast<std::size_t>(contents.height) *
                                 (1 + 3 * static_cast<std::size_t>(contents.width));
    const auto rows = Inflate(idat, expected);
    if (!rows) {
        contents.problem = "IDAT does not inflate";
        return contents;
    }
    contents.rows = *rows;
    return contents;
}

}  // namespace korvalin::testing_support
