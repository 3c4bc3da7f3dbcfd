#pragma once
// A picture as a PNG file: 8-bit RGB, no interlace, no metadata, the rows deflated by zlib.

#include <cstdint>
#include <vector>

#include "core/report/raster_image.h"

namespace korvalin {

std::vector<std::uint8_t> EncodePng(const RasterImage& image);

}  // namespace korvalin
