/*
 * Checks the range test on stream words, the slot where the shown points begin, and the grouping
 * of points into batches of five. A point enters the collector together with the point it pushes
 * off the plot, or null if none leaves. Add returns true on the fifth point, when the batch can be
 * read.
 */
#include "core/views/encoder_signal/signal_batch_collector.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace korvalin {
namespace {

// The same value in all four words lets one number identify a point.
SignalPoint Point(int n) {
    const auto v = static_cast<std::int16_t>(n);
    return {v, v, v, v};
}

TEST(SignalPointTest, AnyWordWithBitsAboveTwelveIsOutOfRange) {
    struct Case {
        SignalPoint point;
        bool fits;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, true},       {{0x0FFF, 0x0FFF, 0x0FFF, 0x0FFF}, true},
        {{0, 0, 0, 0x1000}, false}, {{0x2000, 0, 0, 0}, false},
        {{0, 0, 0x4000, 0}, false}, {{0, -1, 0, 0}, false},  // 0xFFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitsTwelveBits(c.point), c.fits) << c.point.preX << " " << c.point.preY << " "
                                                   << c.point.magnitude << " " << c.point.angle;
    }
}

TEST(SignalPointTest, FirstShownSlotLiesPointsToDisplayBeforeTheWriteIndex) {
    // Up to 100 written points the result stays 0 and does not go negative; at 101 it is 101 - 100
    // = 1.
    EXPECT_EQ(FirstShownSlot(0, 100), 0);
    EXPECT_EQ(FirstShownSlot(100, 100), 0);
    EXPECT_EQ(FirstShownSlot(101, 100), 1);
    EXPECT_EQ(FirstShownSlot(19999, 1000), 18999);
}

TEST(SignalBatchCollectorTest, CompletesEveryFifthPointAndErasesOnceTheLeavingPointsBegin) {
    SignalBatchCollector collector;
    for (int n = 0; n < 4; ++n) {
        EXPECT_FALSE(collector.Add(Point(n), nullptr));
    }
    EXPECT_TRUE(collector.Add(Point(4), nullptr));
    EXPECT_FALSE(collector.EraseOld());
    EXPECT_EQ(collector.NewPoints()[0], Point(0));
    EXPECT_EQ(collector.NewPoints()[4], Point(4));

    // The plot fills during the next batch: from the third point on, points leave it.
    for (int n = 5; n < 10; ++n) {
        // The offset of 100 tells old points from new: n = 7 is the batch's third point, so its
        // partner 107 lands at index 2.
        const SignalPoint leaving = Point(100 + n);
        EXPECT_EQ(collector.Add(Point(n), n >= 7 ? &leaving : nullptr), n == 9);
    }
    EXPECT_TRUE(collector.EraseOld());
    EXPECT_EQ(collector.NewPoints()[0], Point(5));
    EXPECT_EQ(collector.OldPoints()[2], Point(107));
    EXPECT_EQ(collector.OldPoints()[4], Point(109));

    // Once full, always erasing, even for a point added without one leaving.
    collector.Add(Point(10), nullptr);
    EXPECT_TRUE(collector.EraseOld());
}

}  // namespace
}  // namespace korvalin
