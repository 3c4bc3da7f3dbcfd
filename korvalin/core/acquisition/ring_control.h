#pragma once
// The bookkeeping of one sample ring and the slot arithmetic every ring shares. The acquisition
// thread and the main thread touch these fields without locks, one writer at a time. The write
// index and the wrapped flag describe the ring's fill together, so they live in one atomic word
// (AtomicRingFill): a reader never sees the index of after a wrap with the flag of before it.
// Every other field is atomic on its own and means something alone.
//
// Shared between threads:
//   field        writer                                    reader             when
//   fill         live worker (each sample, run end);       main thread,       any time
//                main thread while no worker is busy        workers, ctl
//                (clear, load, live start)
//   totalTime    as fill                                   as fill            any time
//   review*      main thread (Back, review); replaying     main thread,       between runs,
//                worker (index, time, count); live          workers            and at run end
//                worker at run end
//   running      worker base (start and end of a run)      main thread        any time
//   loaded       main thread                               main thread        no worker busy

#include <atomic>
#include <cstdint>

namespace korvalin {

// Where the next live sample goes, and whether the ring has filled once (every slot then holds
// a sample).
struct RingFill {
    std::int32_t writeIndex = 0;
    bool wrapped = false;

    bool operator==(const RingFill&) const = default;
};

// A RingFill in one lock-free atomic word.
class AtomicRingFill {
  public:
    RingFill Load() const { return Unpack(word_.load()); }
    void Store(RingFill fill) { word_.store(Pack(fill)); }
    std::int32_t WriteIndex() const { return Load().writeIndex; }
    // A new write index; the wrapped flag stays as it is.
    void MoveWriteIndex(std::int32_t writeIndex);

  private:
    static constexpr std::uint64_t kWrappedBit = std::uint64_t{1} << 32;
    static std::uint64_t Pack(RingFill fill) {
        return static_cast<std::uint32_t>(fill.writeIndex) | (fill.wrapped ? kWrappedBit : 0);
    }
    static RingFill Unpack(std::uint64_t word) {
        return {static_cast<std::int32_t>(static_cast<std::uint32_t>(word)),
                (word & kWrappedBit) != 0};
    }

    std::atomic<std::uint64_t> word_{0};
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
};

struct RingControl {
    AtomicRingFill fill;                       // write index and wrapped flag
    std::atomic<float> totalTime{0.0f};        // s, elapsed time of the newest sample
    std::atomic<std::int32_t> reviewCount{0};  // samples in the review window / not yet replayed
    std::atomic<std::int32_t> reviewIndex{0};  // slot at which the next replay starts
    std::atomic<float> reviewTime{0.0f};       // s, elapsed time at the review position
    std::atomic<std::int32_t> reviewLimit{0};  // how far Back may step
    std::atomic<bool> running{false};          // this data set's thread has not yet terminated
    std::atomic<bool> loaded{false};           // filled from a data file
};

// Any index into 0 .. capacity - 1: -1 is the last slot, capacity is slot 0. A load of a full
// file leaves the write index at the capacity, and a live run that ended on the wrap leaves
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

// What one look at the fill tells (RingControl::fill.Load()), so that the answers agree.
// Samples the ring holds.
std::int32_t StoredCount(RingFill fill, std::int32_t capacity);
// Slot of the newest sample; -1 when the ring is empty.
std::int32_t NewestSlot(RingFill fill, std::int32_t capacity);
// Slot of the oldest sample; -1 when the ring is empty.
std::int32_t OldestSlot(RingFill fill, std::int32_t capacity);

// The live writer's step after a stored sample, on the counter it keeps (a copy of the write
// index): returns the counter after the sample (0 once the ring is full) and publishes it as
// the write index, together with `wrapped` when writing restarts at slot 0.
std::int32_t CountLiveSample(RingControl& ring, std::int32_t counter, std::int32_t capacity);

// "Clear Data Buffers": forgets the samples but keeps the column contents.
void ClearRing(RingControl& ring);

// The state after `count` samples with the given interval sum were read from a data file.
void MarkLoaded(RingControl& ring, std::int32_t count, float totalTime);

}  // namespace korvalin
