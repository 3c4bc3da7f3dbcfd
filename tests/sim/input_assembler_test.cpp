#include "input_assembler.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvalin::sim {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// A device whose 0x65 is a block start, to show the layout comes from the device.
FrameLayout blockStartOn65(std::uint8_t command) {
    return command == 0x65 ? FrameLayout::BlockStart : FrameLayout::Standard;
}

class Assembler : public testing::Test {
  protected:
    const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(1);
    InputAssembler in{[](std::uint8_t) { return FrameLayout::Standard; }, milliseconds(2),
                      milliseconds(20), 5};

    // The first byte arrives at `at`, each next one `spacing` later, each sent as the one
    // before it arrived (back to back on a paced line; at once without spacing).
    void push(const Bytes& bytes, Clock::time_point at, microseconds spacing = {}) {
        for (auto b : bytes) {
            in.push(b, at - spacing, at);
            at += spacing;
        }
    }
    std::vector<InputEventKind> drain(Clock::time_point now) {
        std::vector<InputEventKind> kinds;
        while (auto e = in.next(now)) {
            kinds.push_back(e->kind);
            if (e->kind == InputEventKind::Request) {
                commands.push_back(e->request.command);
            }
        }
        return kinds;
    }
    std::vector<std::uint8_t> commands;
};

using K = InputEventKind;
const Bytes kStatusRequest{0x80, 0x51, 4, 4, 0x00, 0x40, 0x02, 0x00, 0x1B, 0x01};
const Bytes kControllerRequest{0x80, 0x80, 4, 4, 0, 0, 2, 0, 0x0A, 0x01};

TEST_F(Assembler, LoneStartByteIsASyncOnlyAfterTheGap) {
    push({0x80}, t0);
    EXPECT_TRUE(drain(t0 + milliseconds(1)).empty());
    EXPECT_EQ(in.deadline(t0 + milliseconds(1)), t0 + milliseconds(2));
    EXPECT_EQ(drain(t0 + milliseconds(2)), std::vector{K::Sync});
    EXPECT_FALSE(in.deadline(t0 + milliseconds(2)));
}

TEST_F(Assembler, ControllerCommandEqualToTheStartByteIsAFrame) {
    push(kControllerRequest, t0);
    EXPECT_EQ(drain(t0 + milliseconds(50)), std::vector{K::Request});
    EXPECT_EQ(commands, std::vector<std::uint8_t>{0x80});
}

TEST_F(Assembler, BadChecksumCostsTheFrameNotTheNextSync) {
    Bytes spoiled = kStatusRequest;
    spoiled.back() ^= 1;
    push(spoiled, t0);
    EXPECT_EQ(drain(t0), std::vector{K::BadFrame});
    push({0x80}, t0 + milliseconds(10));
    EXPECT_EQ(drain(t0 + milliseconds(12)), std::vector{K::Sync});
}

TEST_F(Assembler, NoiseAndLeftoverStopBytesAreSkipped) {
    push({0xA5, 0xA5, 0x00, 0x12}, t0);
    push(kStatusRequest, t0);
    EXPECT_EQ(drain(t0), std::vector{K::Request});
}

TEST_F(Assembler, UnfinishedFrameIsDroppedOnceStaleSoTheNextSyncIsHeard) {
    push({0x80, 0x51, 4, 4, 0x00}, t0);
    EXPECT_TRUE(drain(t0 + milliseconds(19)).empty());
    EXPECT_EQ(drain(t0 + milliseconds(20)), std::vector{K::BadFrame});
    push({0x80}, t0 + milliseconds(60));
    EXPECT_EQ(drain(t0 + milliseconds(62)), std::vector{K::Sync});
}

TEST_F(Assembler, BrokenHeaderIsGivenUpAtOnce) {
    push({0x80, 0x51, 4, 6, 0x80}, t0);
    // The 0x80 inside the broken header starts over as a lone sync.
    EXPECT_EQ(drain(t0 + milliseconds(2)), (std::vector{K::BadFrame, K::Sync}));
}

TEST_F(Assembler, PacedFrameIsNotMistakenForASync) {
    // At 9600 baud the bytes of one write arrive 1.15 ms apart, longer than nothing but
    // shorter than the gap: the start byte has company on the wire.
    push(kStatusRequest, t0, microseconds(1146));
    EXPECT_TRUE(drain(t0 + milliseconds(5)).empty());
    EXPECT_EQ(in.deadline(t0 + milliseconds(5)), t0 + microseconds(5 * 1146));
    EXPECT_EQ(drain(t0 + milliseconds(11)), std::vector{K::Request});
}

// A port server woken late on a loaded machine finds more on the line than it would have, had
// it looked in time; what the bytes are still follows from when they crossed the wire.
TEST_F(Assembler, ALateLookDecidesAsATimelyOneWould) {
    struct Write {
        Bytes bytes;
        milliseconds arrives;  // the first byte, after t0
    };
    struct Case {
        const char* what;
        microseconds character;  // paced: one character a byte; else nothing
        std::vector<Write> writes;
        milliseconds lookAt;
        std::vector<InputEventKind> expected;
    };
    const Bytes firstPart(kStatusRequest.begin(), kStatusRequest.begin() + 5);
    const Bytes secondPart(kStatusRequest.begin() + 5, kStatusRequest.end());
    const microseconds paced{1146};
    const Case cases[] = {
        {"a sync sent again after the host's time-out, both already there",
         {},
         {{{0x80}, milliseconds(0)}, {{0x80}, milliseconds(24)}},
         milliseconds(30),
         {K::Sync, K::Sync}},
        {"a sync whose successor went on the wire after the gap",
         paced,
         {{{0x80}, milliseconds(0)}, {{0x80}, milliseconds(10)}},
         milliseconds(3),
         {K::Sync}},
        {"a frame whose rest came after a stale pause",
         {},
         {{firstPart, milliseconds(0)}, {secondPart, milliseconds(30)}},
         milliseconds(31),
         {K::BadFrame}},
        {"a timely frame", {}, {{kStatusRequest, milliseconds(0)}}, milliseconds(40), {K::Request}},
        {"a timely paced frame",
         paced,
         {{kStatusRequest, milliseconds(0)}},
         milliseconds(40),
         {K::Request}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        in.clear();
        for (const Write& write : c.writes) {
            push(write.bytes, t0 + write.arrives, c.character);
        }
        EXPECT_EQ(drain(t0 + c.lookAt), c.expected);
    }
}

TEST_F(Assembler, ALoneStartByteWakesTheServerAtTheGapThoughMoreIsOnTheWire) {
    push({0x80}, t0, microseconds(1146));
    push({0x80}, t0 + milliseconds(10), microseconds(1146));
    EXPECT_TRUE(drain(t0 + milliseconds(1)).empty());
    EXPECT_EQ(in.deadline(t0 + milliseconds(1)), t0 + milliseconds(2));
    EXPECT_EQ(drain(t0 + milliseconds(2)), std::vector{K::Sync});
}

TEST_F(Assembler, BlockStartLayoutComesFromTheDevice) {
    InputAssembler nira{blockStartOn65, milliseconds(2), milliseconds(20), 5};
    const Bytes start{0x80, 0x65, 2, 2, 2, 2, 2, 2, 0x01, 0x02, 0xF4, 0x00};
    for (auto b : start) {
        nira.push(b, t0);
    }
    auto event = nira.next(t0);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, K::Request);
    EXPECT_EQ(event->request.payload, (Bytes{0x01, 0x02}));
}

struct StopCase {
    const char* what;
    Bytes bytes;
    bool stops;
};

class StopRun : public Assembler, public testing::WithParamInterface<StopCase> {};

TEST_P(StopRun, OnlyARunOfFiveStopBytesEndsStreaming) {
    in.setStreaming(true);
    push(GetParam().bytes, t0);
    const auto kinds = drain(t0);
    EXPECT_EQ(!kinds.empty() && kinds.front() == K::StreamStop, GetParam().stops);
    EXPECT_EQ(in.streaming(), !GetParam().stops);
}

INSTANTIATE_TEST_SUITE_P(
    Assembler, StopRun,
    testing::Values(StopCase{"Four", Bytes(4, 0xA5), false}, StopCase{"Five", Bytes(5, 0xA5), true},
                    StopCase{"EndLissMode", Bytes(13, 0xA5), true},
                    StopCase{"Interrupted", {0xA5, 0xA5, 0xA5, 0x00, 0xA5, 0xA5}, false},
                    StopCase{"RequestIsNotHeard", kStatusRequest, false}),
    [](const auto& p) { return std::string(p.param.what); });

TEST_F(Assembler, StopBytesAfterTheRunAreIgnoredInCommandMode) {
    in.setStreaming(true);
    push(Bytes(13, 0xA5), t0);
    push(kStatusRequest, t0);
    EXPECT_EQ(drain(t0), (std::vector{K::StreamStop, K::Request}));
}

}  // namespace
}  // namespace korvalin::sim
