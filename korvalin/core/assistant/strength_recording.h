#pragma once
// The strength samples of one pass of the read head, taken from the signal strength data set as
// its thread stores them. The ring holds the last 2000 samples only; a pass over the whole travel
// is longer, so the recording keeps its own copy.
//
//   StrengthRecording recording;
//   recording.Add(store.SignalStrength(), slots);   // slots behind the ring's write index
//   SurveyStrength(recording.Samples(), profile);

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/acquisition/data_sets.h"
#include "core/assistant/strength_survey.h"

namespace korvalin {

class StrengthRecording {
  public:
    // A pass longer than this (over an hour at the line's rate) keeps its first samples only:
    // the memory stays bounded whatever the user does.
    static constexpr std::size_t kMaxSamples = 200000;

    // The samples of `slots`, in order; the magnitude from the two A/D words (SignalMagnitude).
    // Any index names a slot, as SlotOf maps it.
    void Add(const SignalStrengthData& data, std::span<const std::int32_t> slots);
    // Nothing once Full.
    void Add(StrengthSample sample);
    void Clear();

    std::span<const StrengthSample> Samples() const { return samples_; }
    bool Full() const { return samples_.size() >= kMaxSamples; }

  private:
    std::vector<StrengthSample> samples_;
};

}  // namespace korvalin
