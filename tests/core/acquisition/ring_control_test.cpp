#include "core/acquisition/ring_control.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/acquisition/data_sets.h"

namespace korvalin {
namespace {

TEST(RingSlots, WrapAtBothEnds) {
    struct Case {
        std::int32_t index, next, previous, slot;
    };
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

// Each live sample publishes the next slot; the sample that fills the ring publishes slot 0 and
// the wrap in the same store, and the wrap stays.
TEST(RingSlots, LiveWritesFillAndWrapAtCapacity) {
    RingControl ring;
    std::int32_t counter = 0;
    std::int32_t newestWritten = -1;
    for (int sample = 0; sample < SetupStatusData::kCapacity; ++sample) {
        newestWritten = counter;  // the slot this sample goes to
        EXPECT_FALSE(ring.fill.Load().wrapped) << sample;
        counter = CountLiveSample(ring, counter, SetupStatusData::kCapacity);
        EXPECT_EQ(ring.fill.WriteIndex(), counter);
    }
    EXPECT_EQ(ring.fill.Load(), (RingFill{0, true}));
    EXPECT_EQ(newestWritten, 1999);
    EXPECT_EQ(CountLiveSample(ring, 0, 2000), 1);  // the next sample goes to slot 0
    EXPECT_EQ(ring.fill.Load(), (RingFill{1, true}));
}

// What one look at the fill tells, on either side of the wrap and after a full-size load.
TEST(RingSlots, NewestOldestAndCountFromOneFill) {
    struct Case {
        RingFill fill;
        std::int32_t newest, oldest, stored;
    };
    const Case cases[] = {
        {{0, false}, -1, -1, 0},        {{5, false}, 4, 0, 5},   {{1999, false}, 1998, 0, 1999},
        {{0, true}, 1999, 0, 2000},     {{1, true}, 0, 1, 2000}, {{5, true}, 4, 5, 2000},
        {{2000, false}, 1999, 0, 2000},  // a full-size load
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fill.writeIndex << (c.fill.wrapped ? " wrapped" : ""));
        EXPECT_EQ(NewestSlot(c.fill, 2000), c.newest);
        EXPECT_EQ(OldestSlot(c.fill, 2000), c.oldest);
        EXPECT_EQ(StoredCount(c.fill, 2000), c.stored);
    }
}

// Index and flag survive the shared word whatever their values; moving the index keeps the flag.
TEST(RingFillWord, KeepsBothFields) {
    const RingFill fills[] = {{0, false}, {0, true}, {19999, true}, {20000, false}, {-1, true}};
    for (const RingFill fill : fills) {
        AtomicRingFill word;
        word.Store(fill);
        EXPECT_EQ(word.Load(), fill);
        word.MoveWriteIndex(7);
        EXPECT_EQ(word.Load(), (RingFill{7, fill.wrapped}));
    }
}

// A reader on another thread while a writer fills a small ring up to its wrap, again and again:
// the wrap and the return to slot 0 are seen together. Seen apart, the oldest slot would be the
// one just written.
TEST(RingFillWord, AReaderNeverSeesTheWrapWithoutTheReturnToSlotZero) {
    constexpr std::int32_t kCapacity = 4;
    constexpr int kRounds = 20000;
    RingControl ring;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!done) {
            const RingFill fill = ring.fill.Load();
            if (fill.wrapped && fill.writeIndex != 0) {
                ++torn;
            }
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        std::int32_t counter = 0;
        for (std::int32_t sample = 0; sample < kCapacity; ++sample) {
            counter = CountLiveSample(ring, counter, kCapacity);
        }
        ASSERT_EQ(ring.fill.Load(), (RingFill{0, true}));
        ClearRing(ring);
    }
    done = true;
    reader.join();
    EXPECT_EQ(torn, 0);
}

TEST(RingControlState, ClearForgetsSamplesAndLoadSetsTheReviewWindow) {
    SetupStatusData data;
    data.position[3] = 77;
    RingControl& ring = data.control;
    MarkLoaded(ring, 40, 2.5f);
    EXPECT_EQ(ring.fill.Load(), (RingFill{40, false}));
    EXPECT_EQ(ring.reviewCount, 40);
    EXPECT_EQ(ring.reviewLimit, 40);
    EXPECT_EQ(ring.reviewIndex, 0);
    EXPECT_EQ(ring.reviewTime, 0.0f);
    EXPECT_TRUE(ring.loaded);
    EXPECT_EQ(ring.totalTime, 2.5f);

    ring.fill.Store({7, true});
    ClearRing(ring);
    EXPECT_FALSE(ring.loaded);
    EXPECT_EQ(ring.fill.Load(), (RingFill{0, false}));
    EXPECT_EQ(ring.totalTime, 0.0f);
    EXPECT_EQ(ring.reviewCount, 0);
    EXPECT_EQ(data.position[3], 77);  // columns keep their contents
}

}  // namespace
}  // namespace korvalin
