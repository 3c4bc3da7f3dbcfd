#pragma once
// A small RGB picture for the report's plots: filled rectangles, lines and dots, nothing else (no
// text; the page's captions say what the axes are). Row 0 is the top. Whatever falls outside the
// picture is dropped.

#include <cstdint>
#include <span>
#include <vector>

#include "core/plots/segment_clip.h"

namespace korvalin {

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    bool operator==(const Rgb&) const = default;
};

class RasterImage {
  public:
    // At least one pixel each way.
    RasterImage(std::int32_t width, std::int32_t height, Rgb background);

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    // Black outside the picture.
    Rgb At(std::int32_t x, std::int32_t y) const;
    // Red, green, blue for each pixel of row `y`, left to right.
    std::span<const std::uint8_t> Row(std::int32_t y) const;

    void Set(std::int32_t x, std::int32_t y, Rgb colour);
    // Both corners included, in either order.
    void FillRect(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, Rgb colour);
    // From pixel centre to pixel centre, both ends included; coordinates may lie far outside.
    void Line(PlotPoint from, PlotPoint to, Rgb colour);
    // A square of 2 radius + 1 pixels a side around the pixel nearest `at`.
    void Dot(PlotPoint at, std::int32_t radius, Rgb colour);

  private:
    bool Inside(std::int32_t x, std::int32_t y) const;
    std::size_t Offset(std::int32_t x, std::int32_t y) const;

    std::int32_t width_;
    std::int32_t height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace korvalin
