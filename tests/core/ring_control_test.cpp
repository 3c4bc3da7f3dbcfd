/*
 * Pins the index arithmetic of a ring buffer, mostly at a capacity of 2000, and the state that
 * goes with it. Two fields decide what is stored: writeIndex, the slot after the newest sample,
 * and wrapped, which says that older slots have been filled too. Live writing and loading leave a
 * full ring in different states, and both must read as 2000 samples.
 */
#include "korvalin/ring_control.h"

#include <gtest/gtest.h>

#include "korvalin/data_sets.h"

namespace korvalin {
namespace {

TEST(RingSlots, WrapAtBothEnds) {
    struct Case {
        std::int32_t index, next, previous, slot;
    };
    // An index one step outside the ring is brought back in first: -1 counts as slot 1999, so its
    // next is 0 and its previous 1998.
    const Case cases[] = {
        {0, 1, 1999, 0},     {1998, 1999, 1997, 1998}, {1999, 0, 1998, 1999},
        {-1, 0, 1998, 1999}, {2000, 1, 1999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SlotOf(c.index, 2000), c.slot);
        EXPECT_EQ(NextSlot(c.index, 2000), c.next);
        EXPECT_EQ(PreviousSlot(c.index, 2000), c.previous);
    }
}

TEST(RingSlots, LiveWritesFillAndWrapAtCapacity) {
    RingControl ring;
    std::int32_t counter = 0;
    std::int32_t newestWritten = -1;
    for (int sample = 0; sample < SetupStatusData::kCapacity; ++sample) {
        newestWritten = counter;  // the slot this sample goes to
        // Checked before the sample is counted, so even the last one, for slot 1999, still finds
        // the ring unwrapped; counting that sample sets the flag.
        EXPECT_FALSE(ring.wrapped) << sample;
        counter = CountLiveSample(ring, counter, SetupStatusData::kCapacity);
        ring.writeIndex = counter;
    }
    EXPECT_EQ(ring.writeIndex, 0);
    EXPECT_TRUE(ring.wrapped);
    EXPECT_EQ(newestWritten, 1999);
    EXPECT_EQ(NewestSlot(ring, 2000), 1999);
    EXPECT_EQ(OldestSlot(ring, 2000), 0);
    EXPECT_EQ(StoredCount(ring, 2000), 2000);
    EXPECT_EQ(CountLiveSample(ring, 0, 2000), 1);  // the next sample goes to slot 0
}

TEST(RingSlots, NewestAndOldestFollowTheWriter) {
    RingControl ring;
    // With writeIndex 0 and wrapped false the ring is empty, and -1 says there is no such slot. A
    // full live ring also has writeIndex 0, so the flag alone separates the two.
    EXPECT_EQ(NewestSlot(ring, 2000), -1);
    EXPECT_EQ(OldestSlot(ring, 2000), -1);
    ring.writeIndex = 5;
    EXPECT_EQ(NewestSlot(ring, 2000), 4);
    EXPECT_EQ(OldestSlot(ring, 2000), 0);
    ring.wrapped = true;
    EXPECT_EQ(NewestSlot(ring, 2000), 4);
    // Once wrapped, the slot to be written next holds the oldest sample.
    EXPECT_EQ(OldestSlot(ring, 2000), 5);
    // A full load leaves writeIndex at the capacity itself, not at 0, and the count is right
    // without the wrapped flag.
    ring.writeIndex = 2000;  // a full-size load
    ring.wrapped = false;
    EXPECT_EQ(NewestSlot(ring, 2000), 1999);
    EXPECT_EQ(StoredCount(ring, 2000), 2000);
}

TEST(RingControlState, ClearForgetsSamplesAndLoadSetsTheReviewWindow) {
    SetupStatusData data;
    data.position[3] = 77;
    RingControl& ring = data.control;
    MarkLoaded(ring, 40, 2.5f);
    EXPECT_EQ(ring.writeIndex, 40);
    EXPECT_EQ(ring.reviewCount, 40);
    EXPECT_EQ(ring.reviewLimit, 40);
    EXPECT_EQ(ring.reviewIndex, 0);
    EXPECT_EQ(ring.reviewTime, 0.0f);
    EXPECT_FALSE(ring.wrapped);
    EXPECT_TRUE(ring.loaded);
    EXPECT_EQ(ring.totalTime, 2.5f);

    // Set by hand, since loading left it false and the clear would otherwise have nothing to
    // reset.
    ring.wrapped = true;
    ClearRing(ring);
    EXPECT_FALSE(ring.loaded);
    EXPECT_FALSE(ring.wrapped);
    EXPECT_EQ(ring.writeIndex, 0);
    EXPECT_EQ(ring.totalTime, 0.0f);
    EXPECT_EQ(ring.reviewCount, 0);
    EXPECT_EQ(data.position[3], 77);  // columns keep their contents
}

}  // namespace
}  // namespace korvalin
