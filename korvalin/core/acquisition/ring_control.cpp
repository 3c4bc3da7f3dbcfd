/*
 * Advances, clears and loads a ring's bookkeeping and derives slots from its fill. The slot
 * queries take a RingFill snapshot, so several answers can rest on the same moment.
 */
#include "core/acquisition/ring_control.h"

namespace korvalin {

void AtomicRingFill::MoveWriteIndex(std::int32_t writeIndex) {
    std::uint64_t word = word_.load();
    // A failed exchange reloads word, so each retry packs the wrapped flag as it now stands.
    while (!word_.compare_exchange_weak(word, Pack({writeIndex, Unpack(word).wrapped}))) {
    }
}

std::int32_t StoredCount(RingFill fill, std::int32_t capacity) {
    if (fill.wrapped) {
        return capacity;
    }
    const std::int32_t written = fill.writeIndex;
    return written < 0 ? 0 : (written > capacity ? capacity : written);
}

std::int32_t NewestSlot(RingFill fill, std::int32_t capacity) {
    if (StoredCount(fill, capacity) == 0) {
        return -1;
    }
    return PreviousSlot(fill.writeIndex, capacity);
}

std::int32_t OldestSlot(RingFill fill, std::int32_t capacity) {
    if (StoredCount(fill, capacity) == 0) {
        return -1;
    }
    // Once wrapped, the next slot to write holds the oldest sample: index 5 means oldest 5, newest
    // 4.
    return fill.wrapped ? SlotOf(fill.writeIndex, capacity) : 0;
}

std::int32_t CountLiveSample(RingControl& ring, std::int32_t counter, std::int32_t capacity) {
    ++counter;
    // At capacity 2000, counter 1999 becomes 2000 and restarts at 0 with wrapped set, which later
    // samples keep.
    const bool restart = counter >= capacity;
    if (restart) {
        counter = 0;
    }
    ring.fill.Store({counter, restart || ring.fill.Load().wrapped});
    return counter;
}

void ClearRing(RingControl& ring) {
    ring.loaded = false;
    ring.fill.Store({});
    ring.totalTime = 0.0f;
    ring.reviewCount = 0;
}

void MarkLoaded(RingControl& ring, std::int32_t count, float totalTime) {
    ring.fill.Store({count, false});
    ring.reviewCount = count;
    ring.reviewLimit = count;
    ring.reviewIndex = 0;
    ring.reviewTime = 0.0f;
    ring.loaded = true;
    ring.totalTime = totalTime;
}

}  // namespace korvalin
