#include "core/report/raster_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvalin {
namespace {

constexpr std::size_t kRasterChannels = 3;

std::int32_t NearestPixel(double coordinate) {
    return static_cast<std::int32_t>(std::lround(coordinate));
}

bool IsFinitePoint(PlotPoint point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

}  // namespace

RasterImage::RasterImage(std::int32_t width, std::int32_t height, Rgb background)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) *
                   kRasterChannels);
    FillRect(0, 0, width_ - 1, height_ - 1, background);
}

bool RasterImage::Inside(std::int32_t x, std::int32_t y) const {
    return x >= 0 && x < width_ && y >= 0 && y < height_;
}

std::size_t RasterImage::Offset(std::int32_t x, std::int32_t y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
            static_cast<std::size_t>(x)) *
           kRasterChannels;
}

Rgb RasterImage::At(std::int32_t x, std::int32_t y) const {
    if (!Inside(x, y)) {
        return {};
    }
    const std::size_t at = Offset(x, y);
    return {pixels_[at], pixels_[at + 1], pixels_[at + 2]};
}

std::span<const std::uint8_t> RasterImage::Row(std::int32_t y) const {
    const std::size_t rowBytes = static_cast<std::size_t>(width_) * kRasterChannels;
    return std::span<const std::uint8_t>(pixels_).subspan(
        static_cast<std::size_t>(std::clamp(y, 0, height_ - 1)) * rowBytes, rowBytes);
}

void RasterImage::Set(std::int32_t x, std::int32_t y, Rgb colour) {
    if (!Inside(x, y)) {
        return;
    }
    const std::size_t at = Offset(x, y);
    pixels_[at] = colour.red;
    pixels_[at + 1] = colour.green;
    pixels_[at + 2] = colour.blue;
}

void RasterImage::FillRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                           Rgb colour) {
    const std::int32_t left = std::max(0, std::min(x0, x1));
    const std::int32_t right = std::min(width_ - 1, std::max(x0, x1));
    const std::int32_t top = std::max(0, std::min(y0, y1));
    const std::int32_t bottom = std::min(height_ - 1, std::max(y0, y1));
    for (std::int32_t y = top; y <= bottom; ++y) {
        for (std::int32_t x = left; x <= right; ++x) {
            Set(x, y, colour);
        }
    }
}

void RasterImage::Line(PlotPoint from, PlotPoint to, Rgb colour) {
    if (!IsFinitePoint(from) || !IsFinitePoint(to)) {
        return;
    }
    // Cut to the picture first: the steps below then stay within its size.
    const ClipRect picture{0.0, 0.0, static_cast<double>(width_ - 1),
                           static_cast<double>(height_ - 1)};
    const auto clipped = ClipSegment(from, to, picture);
    if (!clipped) {
        return;
    }
    std::int32_t x = NearestPixel(clipped->first.x);
    std::int32_t y = NearestPixel(clipped->first.y);
    const std::int32_t xEnd = NearestPixel(clipped->second.x);
    const std::int32_t yEnd = NearestPixel(clipped->second.y);
    const std::int32_t dx = std::abs(xEnd - x);
    const std::int32_t dy = -std::abs(yEnd - y);
    const std::int32_t stepX = x < xEnd ? 1 : -1;
    const std::int32_t stepY = y < yEnd ? 1 : -1;
    std::int32_t error = dx + dy;
    while (true) {
        Set(x, y, colour);
        if (x == xEnd && y == yEnd) {
            return;
        }
        const std::int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

void RasterImage::Dot(PlotPoint at, std::int32_t radius, Rgb colour) {
    if (!IsFinitePoint(at)) {
        return;
    }
    // Far outside: nothing of the dot can show, and the rounding must not overflow.
    const double reach = static_cast<double>(radius) + 1.0;
    if (at.x < -reach || at.y < -reach || at.x > width_ + reach || at.y > height_ + reach) {
        return;
    }
    const std::int32_t x = NearestPixel(at.x);
    const std::int32_t y = NearestPixel(at.y);
    FillRect(x - radius, y - radius, x + radius, y + radius, colour);
}

}  // namespace korvalin
