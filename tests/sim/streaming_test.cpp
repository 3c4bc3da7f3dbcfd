// Point streaming: started, read, stopped, and the line usable again afterwards.
#include <gtest/gtest.h>

#include "device_fixture.h"
#include "korvalin_sim/physical_model.h"

namespace korvalin::sim {
namespace {

using namespace korvalin::testing_support;

struct Point {
    std::int16_t preX = 0, preY = 0, magnitude = 0, angle = 0;
};

class Streaming : public SimulatedDevice {
  protected:
    // Gives back the library's result unchanged, 0 for a whole point, so each test must check it
    // before trusting the words in p.
    int read(Point& p) { return ReadLissPoint(kCom, &p.preX, &p.preY, &p.magnitude, &p.angle); }
};

TEST_F(Streaming, PointsMatchTheModelAndStopBytesEndTheStream) {
    PortConfig config = testConfig();
    // 5.125 periods leave 0.125 of a turn. The angle word counts 4096 to the period, so 0.125 x
    // 4096 = 512 is expected below.
    config.model.motion = {MotionKind::Still, 5.125};  // 45 degrees
    start(config);
    ASSERT_TRUE(resync());
    ASSERT_EQ(BeginLissMode(kCom), 0);
    // The head stands still, so one set of signals from a separate model with the same settings
    // serves all 20 points.
    const auto expected = PhysicalModel(config.model).signalsAt(5.125, false);
    for (int i = 0; i < 20; ++i) {
        Point p;
        ASSERT_EQ(read(p), 0);
        EXPECT_EQ(p.preX, adWord(expected.x));
        EXPECT_EQ(p.preY, adWord(expected.y));
        EXPECT_EQ(p.magnitude, expected.magnitude);
        EXPECT_EQ(p.angle, 512);
    }
    // Requests are not answered while streaming.
    EXPECT_EQ(port_->counters().streamStops, 0u);
    ASSERT_EQ(EndLissMode(kCom), 0);
    EXPECT_TRUE(resyncAfterStream());
    EXPECT_EQ(ReadStatus(kCom), 0x000C);
    EXPECT_EQ(port_->counters().streamStops, 1u);
    EXPECT_GT(port_->counters().bytesStreamed, 200u);
}

TEST_F(Streaming, RequestsWaitForTheStopBytes) {
    start();
    ASSERT_TRUE(resync());
    ASSERT_EQ(BeginLissMode(kCom), 0);
    // Dropping what has already arrived shows that the sync fails on bytes still coming in, not on
    // old ones.
    ClearRxBuffer(kCom);
    EXPECT_EQ(DoSynchronize(kCom), 0);  // the stream drowns every sync
    // The program's own way out: 25 stop bytes, a pause, a clean buffer.
    EXPECT_EQ(EndAsync(kCom, 10), 25);
    EXPECT_TRUE(resyncAfterStream());
    EXPECT_GE(ReadStatus(kCom), 0);
}

TEST_F(Streaming, OutOfRangePointsCarryBitsInTheTopNibble) {
    start();
    // Set before streaming begins, so that the very first point is already spoiled.
    port_->setFaults({.outOfRangePoints = 1.0});
    ASSERT_TRUE(resync());
    ASSERT_EQ(BeginLissMode(kCom), 0);
    for (int i = 0; i < 5; ++i) {
        Point p;
        ASSERT_EQ(read(p), 0);
        // Good words fit in twelve bits (1024 is 0x0400), so a bit under 0xF000 marks a spoiled
        // one. Exactly one of the four words may carry it.
        const int spoiled = ((p.preX & 0xF000) ? 1 : 0) + ((p.preY & 0xF000) ? 1 : 0) +
                            ((p.magnitude & 0xF000) ? 1 : 0) + ((p.angle & 0xF000) ? 1 : 0);
        EXPECT_EQ(spoiled, 1);
    }
    EndLissMode(kCom);
}

TEST_F(Streaming, PacedPointsStillArriveWhole) {
    PortConfig config = testConfig();
    config.pacing.paced = true;
    config.baud = 9600;
    // The baud goes to both the simulated port and the fixture. At 9600 a character takes about
    // 1.15 ms, so read has to wait for the rest of a point.
    start(config, 9600);
    ASSERT_TRUE(resync());
    ASSERT_EQ(BeginLissMode(kCom), 0);
    for (int i = 0; i < 10; ++i) {
        Point p;
        ASSERT_EQ(read(p), 0);
        // A quarter of a period: 0.25 x 4096 = 1024.
        EXPECT_EQ(p.angle, 1024);
    }
    EndLissMode(kCom);
    EXPECT_TRUE(resyncAfterStream());
}

}  // namespace
}  // namespace korvalin::sim
