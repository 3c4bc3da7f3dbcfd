/*
 * Picks a design from the screen height alone, then uses the width only to decide between a
 * fixed-width window and a maximised one. The size class in the result is the key for the plot and
 * bar sizes below.
 */
#include "core/settings/window_design.h"

namespace korvalin {
namespace {

constexpr std::int32_t kMediumHeight = 768;
constexpr std::int32_t kLargeHeight = 1024;

struct ClassRule {
    SizeClass sizeClass;
    // Wider screens get a normal window of `normalWidth`.
    std::int32_t widerThan;
    std::int32_t normalWidth;
};

// The medium design is laid out for 1280 pixels, so it opens that wide on any screen wider
// than 1024.
constexpr ClassRule kSmallRule{SizeClass::Small, 800, 800};
constexpr ClassRule kMediumRule{SizeClass::Medium, 1024, 1280};
constexpr ClassRule kLargeRule{SizeClass::Large, 1280, 1280};

}  // namespace

WindowDesign ChooseWindowDesign(std::int32_t screenWidth, std::int32_t screenHeight) {
    // The limits belong to the larger class: 1280 x 800 is medium and, being wider than 1024,
    // opens 1280 wide, while 1024 x 768 is medium too but opens maximised.
    const ClassRule& rule = screenHeight < kMediumHeight  ? kSmallRule
                            : screenHeight < kLargeHeight ? kMediumRule
                                                          : kLargeRule;
    if (screenWidth > rule.widerThan) {
        return {rule.sizeClass, false, rule.normalWidth};
    }
    return {rule.sizeClass, true, 0};
}

GraphSize GraphSizeFor(SizeClass sizeClass, MainView view) {
    const bool square = view == MainView::EncoderSignal;
    switch (sizeClass) {
        case SizeClass::Small:
            return square ? GraphSize{320, 320} : GraphSize{400, 320};
        case SizeClass::Large:
            return square ? GraphSize{500, 500} : GraphSize{640, 500};
        // Medium shares the return after the switch, so a value outside the enumeration also gets
        // the medium sizes.
        case SizeClass::Medium:
            break;
    }
    return square ? GraphSize{400, 400} : GraphSize{500, 400};
}

std::int32_t BarHeightFor(SizeClass sizeClass) {
    return sizeClass == SizeClass::Large ? 450 : 300;
}

}  // namespace korvalin
