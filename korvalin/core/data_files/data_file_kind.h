#pragma once
// The four data sets, numbered as the views that show them and as the data file kinds.

#include <array>
#include <cstdint>

namespace korvalin {

enum class DataFileKind : std::int32_t {
    SetupStatus = 0,
    EncoderSignal = 1,
    SignalStrength = 2,
    PositionVelocity = 3,
};

inline constexpr std::array<DataFileKind, 4> kDataFileKinds = {
    DataFileKind::SetupStatus, DataFileKind::EncoderSignal, DataFileKind::SignalStrength,
    DataFileKind::PositionVelocity};

}  // namespace korvalin
