#pragma once
// Where the signal strength plot puts a sample in its box: horizontally the position inside the
// position range, vertically the signal strength in percent of full scale (a vector magnitude
// of 512 A/D units is 100 %, the top edge; 0 % is the bottom edge).

#include <cstdint>
#include <optional>

namespace korvalin {

// floor(H x percent x 0.01) with H x percent rounded to float32, where the magnitude of the two
// signed A/D values and its percent are float32 and the percent stops at 100: 0 ... H.
std::int32_t StrengthHeight(std::int32_t xAD, std::int32_t yAD, std::int32_t boxHeight);

// trunc((position - minimum) / (maximum - minimum) x W), the differences taken as 64-bit
// integers: the range maximum lands on x = W, just outside the last column. Nothing for an
// empty range or a coordinate that is no pixel.
std::optional<std::int32_t> StrengthX(std::int32_t position, std::int32_t minimum,
                                      std::int32_t maximum, std::int32_t boxWidth);

}  // namespace korvalin
