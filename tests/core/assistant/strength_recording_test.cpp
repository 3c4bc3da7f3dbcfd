#include "core/assistant/strength_recording.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace korvalin {
namespace {

// The A/D word of a signed reading: 10-bit two's complement.
std::int32_t StrengthAdWord(std::int32_t signedReading) {
    return signedReading & 0x3FF;
}

// A ring whose slot i holds position 10 i; the even slots a 3-4-5 vector of 500, the odd ones
// one of 5 with both signals negative.
std::unique_ptr<SignalStrengthData> FilledStrengthRing() {
    auto data = std::make_unique<SignalStrengthData>();
    for (std::int32_t i = 0; i < SignalStrengthData::kCapacity; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const bool even = i % 2 == 0;
        data->position[slot] = 10 * i;
        data->xAD[slot] = StrengthAdWord(even ? 300 : -3);
        data->yAD[slot] = StrengthAdWord(even ? 400 : -4);
    }
    return data;
}

// The slots behind a wrapped write index run over the end of the ring and on from slot 0; an
// index one beyond either end still names a real slot.
TEST(StrengthRecordingTest, SamplesComeFromTheSlotsInOrderAcrossTheWrap) {
    const auto data = FilledStrengthRing();
    StrengthRecording recording;
    const std::vector<std::int32_t> slots{1998, 1999, 0, 1, SignalStrengthData::kCapacity, -1};
    recording.Add(*data, slots);

    const std::vector<StrengthSample> expected{{19980, 500.0f}, {19990, 5.0f}, {0, 500.0f},
                                               {10, 5.0f},      {0, 500.0f},   {19990, 5.0f}};
    const std::vector<StrengthSample> samples(recording.Samples().begin(),
                                              recording.Samples().end());
    EXPECT_EQ(samples, expected);
    EXPECT_FALSE(recording.Full());

    recording.Clear();
    EXPECT_TRUE(recording.Samples().empty());
}

// A pass longer than the bound keeps its beginning; later samples change nothing.
TEST(StrengthRecordingTest, KeepsTheFirstSamplesOnceFull) {
    StrengthRecording recording;
    for (std::size_t i = 0; i < StrengthRecording::kMaxSamples - 1; ++i) {
        recording.Add(StrengthSample{static_cast<std::int32_t>(i), 250.0f});
    }
    EXPECT_FALSE(recording.Full());
    recording.Add(StrengthSample{-1, 100.0f});
    EXPECT_TRUE(recording.Full());

    const auto data = FilledStrengthRing();
    const std::vector<std::int32_t> slots{0, 1, 2};
    recording.Add(*data, slots);
    recording.Add(StrengthSample{-2, 50.0f});

    ASSERT_EQ(recording.Samples().size(), StrengthRecording::kMaxSamples);
    EXPECT_EQ(recording.Samples().front().position, 0);
    EXPECT_EQ(recording.Samples().back().position, -1);

    recording.Clear();
    EXPECT_FALSE(recording.Full());
    recording.Add(StrengthSample{7, 300.0f});
    ASSERT_EQ(recording.Samples().size(), 1u);
    EXPECT_EQ(recording.Samples().front().position, 7);
}

}  // namespace
}  // namespace korvalin
