#pragma once
// The four data sets: parallel columns of one fixed capacity and one RingControl each. Slot i
// of every column of a set belongs to the same sample. They live inside the acquisition store
// for its whole life and are never reallocated, so threads may hold references into them.
//
// The columns are plain arrays with one writer at a time: the worker that owns the line
// (LinkFlags::busy) while it runs live, or the main thread while no worker is busy (loading a
// file). The main thread reads them while no worker is busy (saving a file, a finished run's
// report; AcquisitionStore::AssertNoWorkerBusy checks it there), from inside a worker's
// Synchronize call while that worker waits, or behind the ring's writeIndex, which the live
// writer advances only after the slot is written. A replay only reads them. The RingControl's
// fields are atomic, the write index and the wrapped flag in one word (ring_control.h).
//
// Shared between threads:
//   field     writer                          reader                       when
//   columns   live worker owning the line     main thread                  no worker busy, in
//                                                                          Synchronize, or
//                                                                          behind the write index
//             main thread (loading a file)    replaying worker             no worker busy
//   control   see ring_control.h

#include <array>
#include <cstdint>
#include <span>

#include "core/acquisition/ring_control.h"

namespace korvalin {

struct SetupStatusData {
    static constexpr std::int32_t kCapacity = 2000;
    std::array<std::int32_t, kCapacity> position{};  // counts, relative to the zero
    std::array<std::int32_t, kCapacity> xAD{};       // register 0x300, zero-extended
    std::array<std::int32_t, kCapacity> yAD{};       // register 0x200, zero-extended
    std::array<std::int32_t, kCapacity> status{};
    std::array<float, kCapacity> interval{};  // s since the previous sample
    RingControl control;
};

struct EncoderSignalData {
    static constexpr std::int32_t kCapacity = 20000;
    std::array<std::int16_t, kCapacity> preX{};
    std::array<std::int16_t, kCapacity> preY{};
    std::array<std::int16_t, kCapacity> magnitude{};
    std::array<std::int16_t, kCapacity> angle{};
    std::array<float, kCapacity> interval{};
    RingControl control;
};

struct SignalStrengthData {
    static constexpr std::int32_t kCapacity = 2000;
    std::array<std::int32_t, kCapacity> position{};
    std::array<std::int32_t, kCapacity> xAD{};
    std::array<std::int32_t, kCapacity> yAD{};
    std::array<float, kCapacity> interval{};
    RingControl control;
};

struct PositionVelocityData {
    static constexpr std::int32_t kCapacity = 4000;
    std::array<std::int32_t, kCapacity> position{};
    std::array<float, kCapacity> velocity{};  // counts per second
    std::array<float, kCapacity> interval{};
    RingControl control;
};

// What the ring rules need of any data set: its control and its interval column.
struct RingView {
    RingControl& control;
    std::span<float> interval;

    std::int32_t Capacity() const { return static_cast<std::int32_t>(interval.size()); }
};

template <typename DataSet>
RingView RingOf(DataSet& data) {
    return RingView{data.control, std::span<float>(data.interval)};
}

}  // namespace korvalin
