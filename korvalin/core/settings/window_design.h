#pragma once
// The window's three designs, chosen once from the screen it starts on: the size class, whether
// the window opens maximised or at a fixed width, the sizes of the plot area and of the signal
// level bar that the plots and the status display read.

#include <cstdint>

#include "core/views/main_view.h"

namespace korvalin {

enum class SizeClass : std::uint8_t { Small = 0, Medium = 1, Large = 2 };

struct WindowDesign {
    SizeClass sizeClass = SizeClass::Medium;
    bool maximised = true;
    // The window's width when it is not maximised.
    std::int32_t width = 0;

    bool operator==(const WindowDesign&) const = default;
};

// Height below 768: small; 768 to 1023: medium; 1024 and above: large. A screen wider than the
// design's width gets a normal window of that width (800, 1280, 1280), a narrower one a
// maximised window.
WindowDesign ChooseWindowDesign(std::int32_t screenWidth, std::int32_t screenHeight);

struct GraphSize {
    std::int32_t width;
    std::int32_t height;

    bool operator==(const GraphSize&) const = default;
};

// The plot area of a plot view: the encoder signal's is square, the two others wider.
GraphSize GraphSizeFor(SizeClass sizeClass, MainView view);

// The signal level bar's height in pixels: 300, or 450 in the large design.
std::int32_t BarHeightFor(SizeClass sizeClass);

// The pointer is this tall; its middle marks the level, so at zero signal its top stands this
// far above the bar's bottom.
inline constexpr std::int32_t kPointerHalfHeight = 19;

}  // namespace korvalin
