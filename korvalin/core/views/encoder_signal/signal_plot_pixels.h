#pragma once
// Where the encoder signal plot puts the two dots of a point in its square box of `width`
// pixels. The centre is zero and a signed signal of +-512 reaches the edges; larger values go
// right and down. A coordinate that cannot be a pixel gives no dot.
//
// Pre-processed dot: the signed A/D values of preX and preY over 1024.
// Processed dot: the vector of length (magnitude AND 0x3FF) / (1024 x 1.646) at the angle
// (angle AND 0x3FF) x 2 pi / 1024 for electronics type codes 1 to 6, or (angle AND 0xFF) x
// 2 pi / 256 for any other code, whose angle field is 8 bits wide.

#include <cstdint>
#include <optional>

#include "core/plots/plot_pixel.h"
#include "core/views/encoder_signal/signal_plot_display.h"

namespace korvalin {

// floor(width x fraction) + width / 2, the halving in integers.
std::optional<std::int32_t> SignalPixel(float fraction, std::int32_t width);

std::optional<Pixel> PreProcessedDot(const SignalPoint& point, std::int32_t width);
std::optional<Pixel> ProcessedDot(const SignalPoint& point, std::uint8_t typeCode,
                                  std::int32_t width);

}  // namespace korvalin
