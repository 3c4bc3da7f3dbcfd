#include "core/report/png_encoder.h"

#include <zlib.h>

#include <array>
#include <string_view>

namespace korvalin {
namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kPngBitDepth = 8;
constexpr std::uint8_t kPngColourTypeRgb = 2;
// Each row starts with the byte naming its filter; 0 leaves the row as it is.
constexpr std::uint8_t kPngNoFilter = 0;

void AppendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Length, type, data and the CRC over type and data.
void AppendChunk(std::vector<std::uint8_t>& png, std::string_view type,
                 const std::vector<std::uint8_t>& data) {
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), data.begin(), data.end());
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt));
    AppendBigEndian(png, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> HeaderData(const RasterImage& image) {
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(image.Width()));
    AppendBigEndian(header, static_cast<std::uint32_t>(image.Height()));
    // Bit depth, colour type, then deflate compression, adaptive filtering, no interlace.
    header.insert(header.end(), {kPngBitDepth, kPngColourTypeRgb, 0, 0, 0});
    return header;
}

std::vector<std::uint8_t> FilteredRows(const RasterImage& image) {
    std::vector<std::uint8_t> rows;
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        rows.push_back(kPngNoFilter);
        const std::span<const std::uint8_t> row = image.Row(y);
        rows.insert(rows.end(), row.begin(), row.end());
    }
    return rows;
}

std::vector<std::uint8_t> Deflated(const std::vector<std::uint8_t>& bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> deflated(size);
    // Fails only for want of memory or room, and compressBound leaves room: nothing to report.
    compress2(deflated.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
              Z_BEST_COMPRESSION);
    deflated.resize(size);
    return deflated;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RasterImage& image) {
    std::vector<std::uint8_t> png(kPngSignature.begin(), kPngSignature.end());
    AppendChunk(png, "IHDR", HeaderData(image));
    AppendChunk(png, "IDAT", Deflated(FilteredRows(image)));
    AppendChunk(png, "IEND", {});
    return png;
}

}  // namespace korvalin
