/*
 * Checks the lookups that fit the window to a screen. A width and height go in and a design comes
 * out; graph size and bar height are looked up by size class alone. The expected numbers are
 * written out per class, so a change to the sizing has to change these tables too.
 */
#include "core/settings/window_design.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

struct ScreenCase {
    std::int32_t width;
    std::int32_t height;
    WindowDesign design;
};

class ChooseWindowDesignTest : public testing::TestWithParam<ScreenCase> {};

TEST_P(ChooseWindowDesignTest, ClassStateAndWidth) {
    const ScreenCase& c = GetParam();
    EXPECT_EQ(ChooseWindowDesign(c.width, c.height), c.design);
}

// In these rows the height picks the class: 767 gives Small, 768 and 1023 give Medium, 1024 gives
// Large. The width then sets the flag, true at 800, 1024 and 1280 for the three classes and false
// one pixel wider. A true flag goes with 0 in the last field, a false one with 800 for Small and
// 1280 for the other two. So 1280x720 is Small in spite of its width.
INSTANTIATE_TEST_SUITE_P(Screens, ChooseWindowDesignTest,
                         testing::Values(ScreenCase{1024, 768, {SizeClass::Medium, true, 0}},
                                         ScreenCase{1280, 1024, {SizeClass::Large, true, 0}},
                                         ScreenCase{1600, 1200, {SizeClass::Large, false, 1280}},
                                         ScreenCase{1280, 720, {SizeClass::Small, false, 800}},
                                         // The class edges, and the width edges of each class.
                                         ScreenCase{800, 600, {SizeClass::Small, true, 0}},
                                         ScreenCase{801, 767, {SizeClass::Small, false, 800}},
                                         ScreenCase{1025, 768, {SizeClass::Medium, false, 1280}},
                                         ScreenCase{1920, 1023, {SizeClass::Medium, false, 1280}},
                                         ScreenCase{1281, 1024, {SizeClass::Large, false, 1280}}));

TEST(GraphSizeForTest, EveryClassAndPlotView) {
    struct Case {
        SizeClass sizeClass;
        GraphSize square;
        GraphSize wide;
    };
    const Case cases[] = {{SizeClass::Small, {320, 320}, {400, 320}},
                          {SizeClass::Medium, {400, 400}, {500, 400}},
                          {SizeClass::Large, {500, 500}, {640, 500}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sizeClass));
        EXPECT_EQ(GraphSizeFor(c.sizeClass, MainView::EncoderSignal), c.square);
        EXPECT_EQ(GraphSizeFor(c.sizeClass, MainView::SignalStrength), c.wide);
        EXPECT_EQ(GraphSizeFor(c.sizeClass, MainView::EncoderPosition), c.wide);
    }
}

TEST(BarHeightForTest, StretchedOnlyInTheLargeDesign) {
    EXPECT_EQ(BarHeightFor(SizeClass::Small), 300);
    EXPECT_EQ(BarHeightFor(SizeClass::Medium), 300);
    EXPECT_EQ(BarHeightFor(SizeClass::Large), 450);
}

}  // namespace
}  // namespace korvalin
