#include "core/views/position/position_window.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvalin {
namespace {

using Close = PositionWindow::Close;

// Live samples every 0.1 s into a 10 s window: the 100th sample's window time reaches 10 s (in
// single precision it is just above), so it opens the next window, which starts at its elapsed
// time; the 200th opens the one after.
TEST(PositionWindowTest, TheSampleThatReachesTheLengthOpensTheNextWindow) {
    PositionWindow window(0.0f, 10.0f);
    EXPECT_FLOAT_EQ(window.End(), 10.0f);
    float totalTime = 0.0f;
    for (int sample = 1; sample <= 250; ++sample) {
        const bool opened = window.Advance(0.1f, totalTime, 10.0f, Close::AtLength);
        const float elapsed = totalTime + 0.1f;
        totalTime = elapsed;
        if (sample == 100 || sample == 200) {
            EXPECT_TRUE(opened) << sample;
            EXPECT_EQ(window.Points(), 1);
            EXPECT_EQ(window.Start(), elapsed);
            EXPECT_EQ(window.End(), elapsed + 10.0f);
        } else {
            EXPECT_FALSE(opened) << sample;
            EXPECT_EQ(window.Points(), sample < 100 ? sample : (sample - 100) % 100 + 1);
        }
    }
}

// A replay closes a window only once the time has passed the length.
TEST(PositionWindowTest, ReplayNeedsTheLengthPassed) {
    PositionWindow live(0.0f, 1.0f);
    PositionWindow replay(0.0f, 1.0f);
    EXPECT_FALSE(live.Advance(0.5f, 0.0f, 1.0f, Close::AtLength));
    EXPECT_FALSE(replay.Advance(0.5f, 0.0f, 1.0f, Close::PastLength));
    EXPECT_TRUE(live.Advance(0.5f, 0.5f, 1.0f, Close::AtLength));
    EXPECT_FALSE(replay.Advance(0.5f, 0.5f, 1.0f, Close::PastLength));
    EXPECT_EQ(replay.Points(), 2);
    EXPECT_TRUE(replay.Advance(0.001f, 1.0f, 1.0f, Close::PastLength));
    EXPECT_FLOAT_EQ(replay.Start(), 1.001f);
}

// Fast samples cannot fill more than the buffers: the window closes early and every stored
// point stays inside them.
TEST(PositionWindowTest, AFullWindowClosesEarlyInsteadOfOverflowing) {
    PositionWindow window(0.0f, 70.0f);
    float time = 0.0f;
    for (std::int32_t sample = 1; sample < PositionWindow::kCapacity; ++sample) {
        ASSERT_FALSE(window.Advance(0.0f, time, 70.0f, Close::AtLength));
        window.Store(sample, static_cast<float>(sample), time);
    }
    EXPECT_EQ(window.Points(), PositionWindow::kCapacity - 1);
    EXPECT_EQ(window.Positions()[PositionWindow::kCapacity - 1], PositionWindow::kCapacity - 1);

    time = 1.5f;
    EXPECT_TRUE(window.Advance(0.001f, time, 70.0f, Close::AtLength));
    EXPECT_EQ(window.Points(), 1);
    EXPECT_FLOAT_EQ(window.Start(), 1.501f);
    window.Store(-7, -1.0f, 1.501f);
    EXPECT_EQ(window.Positions()[1], -7);
}

// The window length is read at every sample; a shorter one takes effect at once.
TEST(PositionWindowTest, ChangedLengthTakesEffectAtTheNextSample) {
    PositionWindow window(5.0f, 10.0f);
    EXPECT_FALSE(window.Advance(2.0f, 5.0f, 10.0f, Close::AtLength));
    EXPECT_TRUE(window.Advance(2.0f, 7.0f, 3.0f, Close::AtLength));
    EXPECT_FLOAT_EQ(window.Start(), 9.0f);
    EXPECT_FLOAT_EQ(window.End(), 12.0f);
}

}  // namespace
}  // namespace korvalin
