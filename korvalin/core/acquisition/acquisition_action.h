#pragma once
// What the view buttons ask of an acquisition, how a thread runs, and at which priority.

#include <cstdint>

#include "core/data_files/data_file_kind.h"
#include "core/threads/thread_priority.h"

namespace korvalin {

enum class AcquisitionAction : std::int32_t {
    Stop = 0,
    Acquire = 1,
    Back = 2,
    View = 3,
};

enum class AcquisitionMode {
    Live,    // poll the electronics and append to the ring
    Replay,  // show the review window at the recorded pace
};

// The position view draws while it replays and polls lightly, so it swaps the two priorities
// the other views use.
constexpr ThreadPriority AcquisitionPriority(DataFileKind view, AcquisitionMode mode) {
    const bool live = mode == AcquisitionMode::Live;
    if (view == DataFileKind::PositionVelocity) {
        return live ? ThreadPriority::Normal : ThreadPriority::Highest;
    }
    return live ? ThreadPriority::Highest : ThreadPriority::Normal;
}

// Back steps the review position back by this much recorded time per press.
inline constexpr float kBackStepSeconds = 10.0f;

}  // namespace korvalin
