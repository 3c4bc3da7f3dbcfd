#pragma once
// The bookkeeping of one sample ring and the slot arithmetic every ring shares. The acquisition
// thread and the main thread both touch these fields without locks, one writer at a time, so
// each field is atomic on its own; none guards another.

#include <atomic>
#include <cstdint>

namespace korvalin {

struct RingControl {
    std::atomic<std::int32_t> writeIndex{0};  // slot of the next live sample
    std::atomic<bool> wrapped{false};         // the ring has filled once; every slot holds a sample
    std::atomic<float> totalTime{0.0f};       // s, elapsed time of the newest sample
    std::atomic<std::int32_t> reviewCount{0};  // samples in the review window / not yet replayed
    std::atomic<std::int32_t> reviewIndex{0};  // slot at which the next replay starts
    std::atomic<float> reviewTime{0.0f};       // s, elapsed time at the review position
    std::atomic<std::int32_t> reviewLimit{0};  // how far Back may step
    std::atomic<bool> running{false};          // this data set's thread has not yet terminated
    std::atomic<bool> loaded{false};           // filled from a data file
};

// Any index into 0 .. capacity - 1: -1 is the last slot, capacity is slot 0. A load of a full
// file leaves writeIndex at the capacity, and a live run that ended on the wrap leaves
// reviewIndex at -1; both must still name a real slot.
constexpr std::int32_t SlotOf(std::int32_t index, std::int32_t capacity) {
    const std::int32_t slot = index % capacity;
    return slot < 0 ? slot + capacity : slot;
}

constexpr std::int32_t NextSlot(std::int32_t slot, std::int32_t capacity) {
    return SlotOf(slot + 1, capacity);
}

constexpr std::int32_t PreviousSlot(std::int32_t slot, std::int32_t capacity) {
    return SlotOf(slot - 1, capacity);
}

// Samples the ring holds.
std::int32_t StoredCount(const RingControl& ring, std::int32_t capacity);
// Slot of the newest sample; -1 when the ring is empty.
std::int32_t NewestSlot(const RingControl& ring, std::int32_t capacity);
// Slot of the oldest sample; -1 when the ring is empty.
std::int32_t OldestSlot(const RingControl& ring, std::int32_t capacity);

// The live writer's step after a stored sample, on the counter it keeps (a copy of writeIndex):
// returns the counter after the sample (0 once the ring is full) and sets
// `wrapped` when writing restarts at slot 0.
std::int32_t CountLiveSample(RingControl& ring, std::int32_t counter, std::int32_t capacity);

// "Clear Data Buffers": forgets the samples but keeps the column contents.
void ClearRing(RingControl& ring);

// The state after `count` samples with the given interval sum were read from a data file.
void MarkLoaded(RingControl& ring, std::int32_t count, float totalTime);

}  // namespace korvalin
