// Pacing of what the device sends, and the faults applied to it.
#include <gtest/gtest.h>

#include "fault_injector.h"
#include "output_queue.h"

namespace korvalin::sim {
namespace {

const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(1);

// Asking what is due removes nothing, so a test can probe the same queue several times. The
// 64-byte buffer caps the count, well above the 11 bytes of the largest case.
std::size_t dueCount(const OutputQueue& q, Clock::time_point at) {
    std::uint8_t buffer[64];
    return q.due(at, buffer, sizeof buffer);
}

TEST(Pacing, CharacterTimeIsElevenBits) {
    // 11 bits take 286458.3 ns at 38400 baud and 1145833.3 ns at 9600; the fraction is cut off.
    EXPECT_EQ(characterTime(38400), std::chrono::nanoseconds(286458));
    EXPECT_EQ(characterTime(9600), std::chrono::nanoseconds(1145833));
}

TEST(Pacing, PacedBytesLeaveOneCharacterTimeApart) {
    OutputQueue q;
    q.setPacing(true, 9600);
    q.push(Bytes(8, 0x90), t0, false);
    const auto c = characterTime(9600);
    // A byte is due when its whole character time has passed, so nothing is due at the moment of
    // the push itself.
    EXPECT_EQ(dueCount(q, t0 + c - std::chrono::nanoseconds(1)), 0u);
    EXPECT_EQ(dueCount(q, t0 + c), 1u);
    EXPECT_EQ(dueCount(q, t0 + 8 * c), 8u);
    EXPECT_EQ(q.lineFree(), t0 + 8 * c);
    // Back to back: the next answer waits for the line.
    q.push(Bytes{0x90}, t0, false);
    // The first eight bytes are still queued, so the earliest due time is theirs. Once they are
    // consumed, the ninth shows at nine characters although it was pushed with t0.
    EXPECT_EQ(q.nextDue(), t0 + c);
    q.consume(8);
    EXPECT_EQ(q.nextDue(), t0 + 9 * c);
}

TEST(Pacing, IdleLineDoesNotCatchUp) {
    OutputQueue q;
    q.setPacing(true, 38400);
    q.push(Bytes{1}, t0, false);
    q.consume(1);
    const auto later = t0 + std::chrono::seconds(1);
    // The line has been free since one character after t0. Timed from that moment instead of from
    // this push, both bytes would already be due below.
    q.push(Bytes{2, 3}, later, false);
    EXPECT_EQ(dueCount(q, later + characterTime(38400)), 1u);
}

TEST(Pacing, UnpacedBytesAreDueAtOnceAndStreamedOnesCanBeDropped) {
    OutputQueue q;
    q.setPacing(false, 38400);
    q.push(Bytes{0x90}, t0, false);
    q.push(Bytes(10, 0xFF), t0, true);
    EXPECT_EQ(dueCount(q, t0), 11u);
    // The result counts just the streamed bytes among the four removed. The seven left are all
    // streamed, so dropping them empties the queue.
    EXPECT_EQ(q.consume(4), 3u);  // one acknowledge, three streamed
    q.dropStreamed();
    EXPECT_TRUE(q.empty());
}

Bytes reply() {
    return buildReply(0x51, 0x1234, 2);
}

TEST(Faults, StrayBytesGoBeforeRepliesAndAcknowledgesOnly) {
    FaultInjector f;
    f.set({.strayBytes = 2});
    Bytes r = reply();
    f.apply(r, Outgoing::Reply);
    EXPECT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0], kStrayByte);
    EXPECT_EQ(r[2], 0x90);
    Bytes ack{0x90};
    f.apply(ack, Outgoing::Acknowledge);
    EXPECT_EQ(ack, (Bytes{kStrayByte, kStrayByte, 0x90}));
    Bytes sync{0x90};
    f.apply(sync, Outgoing::SyncAnswer);
    EXPECT_EQ(sync, Bytes{0x90});
}

TEST(Faults, WrongChecksumSpoilsEveryReply) {
    FaultInjector f;
    f.set({.wrongChecksum = true});
    Bytes r = reply();
    f.apply(r, Outgoing::Reply);
    EXPECT_NE(r, reply());
    EXPECT_TRUE(std::equal(r.begin(), r.end() - 1, reply().begin()));
}

TEST(Faults, DropAndCorruptRepeatForASeed) {
    FaultInjector a;
    FaultInjector b;
    const Faults faults{.dropProbability = 0.3, .corruptProbability = 0.3, .seed = 7};
    a.set(faults);
    b.set(faults);
    Bytes x(200, 0x55);
    Bytes y(200, 0x55);
    a.apply(x, Outgoing::StreamUnit);
    b.apply(y, Outgoing::StreamUnit);
    EXPECT_EQ(x, y);
    EXPECT_LT(x.size(), 180u);
    EXPECT_NE(std::count(x.begin(), x.end(), 0x55), static_cast<long>(x.size()));

    FaultInjector all;
    all.set({.dropProbability = 1.0});
    Bytes gone = reply();
    all.apply(gone, Outgoing::Reply);
    EXPECT_TRUE(gone.empty());
}

TEST(Faults, OutOfRangePointHasAWordWithHighBits) {
    FaultInjector f;
    f.set({.outOfRangePoints = 1.0});
    Bytes point{0xFF, 0xFF, 0x27, 0x01, 0x00, 0x00, 0x2C, 0x01, 0x00, 0x04};
    f.apply(point, Outgoing::StreamUnit);
    int spoiled = 0;
    // The four words follow the two marker bytes, low byte first, so their high bytes sit at 3, 5,
    // 7 and 9. None of them begins with 0xF before the fault.
    for (std::size_t w = 0; w < 4; ++w) {
        spoiled += (point[3 + 2 * w] & 0xF0) == 0xF0 ? 1 : 0;
    }
    EXPECT_EQ(spoiled, 1);
    EXPECT_EQ(point[0], 0xFF);
    EXPECT_EQ(point[1], 0xFF);
}

}  // namespace
}  // namespace korvalin::sim
