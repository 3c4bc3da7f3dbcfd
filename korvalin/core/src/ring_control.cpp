#include "korvalin/ring_control.h"

namespace korvalin {

std::int32_t StoredCount(const RingControl& ring, std::int32_t capacity) {
    if (ring.wrapped) {
        return capacity;
    }
    const std::int32_t written = ring.writeIndex;
    return written < 0 ? 0 : (written > capacity ? capacity : written);
}

std::int32_t NewestSlot(const RingControl& ring, std::int32_t capacity) {
    if (StoredCount(ring, capacity) == 0) {
        return -1;
    }
    return PreviousSlot(ring.writeIndex, capacity);
}

std::int32_t OldestSlot(const RingControl& ring, std::int32_t capacity) {
    if (StoredCount(ring, capacity) == 0) {
        return -1;
    }
    return ring.wrapped ? SlotOf(ring.writeIndex, capacity) : 0;
}

std::int32_t CountLiveSample(RingControl& ring, std::int32_t counter, std::int32_t capacity) {
    ++counter;
    if (counter < capacity) {
        return counter;
    }
    ring.wrapped = true;
    return 0;
}

void ClearRing(RingControl& ring) {
    ring.loaded = false;
    ring.wrapped = false;
    ring.writeIndex = 0;
    ring.totalTime = 0.0f;
    ring.reviewCount = 0;
}

void MarkLoaded(RingControl& ring, std::int32_t count, float totalTime) {
    ring.writeIndex = count;
    ring.reviewCount = count;
    ring.reviewLimit = count;
    ring.reviewIndex = 0;
    ring.reviewTime = 0.0f;
    ring.wrapped = false;
    ring.loaded = true;
    ring.totalTime = totalTime;
}

}  // namespace korvalin
