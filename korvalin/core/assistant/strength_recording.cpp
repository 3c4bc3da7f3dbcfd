#include "core/assistant/strength_recording.h"

#include "core/acquisition/ring_control.h"
#include "core/electronics/signed_ad.h"

namespace korvalin {

void StrengthRecording::Add(const SignalStrengthData& data, std::span<const std::int32_t> slots) {
    for (const std::int32_t index : slots) {
        const auto slot = static_cast<std::size_t>(SlotOf(index, SignalStrengthData::kCapacity));
        Add({data.position[slot],
             static_cast<float>(SignalMagnitude(data.xAD[slot], data.yAD[slot]))});
    }
}

void StrengthRecording::Add(StrengthSample sample) {
    if (!Full()) {
        samples_.push_back(sample);
    }
}

void StrengthRecording::Clear() {
    samples_.clear();
}

}  // namespace korvalin
