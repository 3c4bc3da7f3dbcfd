// The cursor that reads a ring's new samples behind its write index: from the newest sample on,
// in order across the wrap, nothing twice, and afresh on another ring.
#include <gtest/gtest.h>

#include <vector>

#include "core/acquisition/ring_control.h"
#include "core/acquisition/ring_cursor.h"

namespace korvalin {
namespace {

constexpr std::int32_t kRingSize = 5;

// A ring of kRingSize slots that a live writer fills one sample at a time.
struct SmallRing {
    RingControl control;
    std::vector<float> interval = std::vector<float>(kRingSize);
    std::int32_t counter = 0;

    RingView View() { return {control, std::span<float>(interval)}; }
    void Write(int samples) {
        for (int i = 0; i < samples; ++i) {
            counter = CountLiveSample(control, counter, kRingSize);
        }
    }
};

std::vector<std::int32_t> Take(RingCursor& cursor, SmallRing& ring) {
    std::vector<std::int32_t> slots{99};  // emptied first
    cursor.Take(ring.View(), slots);
    return slots;
}

TEST(RingCursor, TakesWhatWasWrittenSinceStartInOrderAcrossTheWrap) {
    SmallRing ring;
    ring.Write(3);
    RingCursor cursor;
    EXPECT_FALSE(cursor.Started());
    cursor.Start(ring.View());
    EXPECT_TRUE(cursor.Started());
    EXPECT_EQ(Take(cursor, ring), std::vector<std::int32_t>{});

    ring.Write(4);
    EXPECT_EQ(Take(cursor, ring), (std::vector<std::int32_t>{3, 4, 0, 1}));
    EXPECT_EQ(Take(cursor, ring), std::vector<std::int32_t>{});
    ring.Write(1);
    EXPECT_EQ(Take(cursor, ring), std::vector<std::int32_t>{2});
}

// A writer that lapped the cursor leaves the last partial lap only: the cursor cannot tell.
TEST(RingCursor, AWriterThatLapsItHandsOverTheRemainder) {
    SmallRing ring;
    RingCursor cursor;
    cursor.Start(ring.View());
    ring.Write(kRingSize + 2);
    EXPECT_EQ(Take(cursor, ring), (std::vector<std::int32_t>{0, 1}));
}

// A search makes a new store: the cursor starts again on the new ring, at its newest sample.
TEST(RingCursor, AnotherRingStartsItAgain) {
    SmallRing first;
    SmallRing second;
    second.Write(2);
    RingCursor cursor;
    cursor.Start(first.View());
    first.Write(1);
    EXPECT_EQ(Take(cursor, second), std::vector<std::int32_t>{});
    second.Write(2);
    EXPECT_EQ(Take(cursor, second), (std::vector<std::int32_t>{2, 3}));
}

// Take without Start starts the cursor.
TEST(RingCursor, TakeBeforeStartGivesNothingAndStarts) {
    SmallRing ring;
    ring.Write(2);
    RingCursor cursor;
    EXPECT_EQ(Take(cursor, ring), std::vector<std::int32_t>{});
    EXPECT_TRUE(cursor.Started());
    ring.Write(1);
    EXPECT_EQ(Take(cursor, ring), std::vector<std::int32_t>{2});
}

}  // namespace
}  // namespace korvalin
