// How long a lone 0x80 must stay alone to be a sync, per line.
#include <gtest/gtest.h>

#include "korvalin_sim/config.h"
#include "output_queue.h"

namespace korvalin::sim {
namespace {

using std::chrono::microseconds;

PortConfig line(bool paced, int baud) {
    PortConfig config;
    config.pacing.paced = paced;
    config.baud = baud;
    return config;
}

TEST(SyncGap, PacedGapLiesBetweenOneAndTwoCharacters) {
    // Longer than a character, or a frame's bytes could look apart; well under the two a sync
    // exchange moves, or every sync would cost the line more than its own bytes.
    for (const int baud : {1200, 9600, 19200, 38400, 57600, 115200}) {
        const auto gap = syncGapFor(line(true, baud));
        EXPECT_GT(gap, characterTime(baud)) << baud;
        EXPECT_LT(gap, 2 * characterTime(baud)) << baud;
    }
}

TEST(SyncGap, DefaultsFollowTheLineAndAnExplicitGapWins) {
    struct Case {
        const char* what;
        PortConfig config;
        microseconds expected;
    };
    PortConfig overridden = line(true, 38400);
    overridden.timings.syncGap = microseconds(2000);
    PortConfig none = line(false, 38400);
    none.timings.syncGap = microseconds(0);
    PortConfig negative = line(false, 38400);
    negative.timings.syncGap = microseconds(-5);
    const Case cases[] = {
        {"paced 38400: 1.5 x 286.5 us, rounded up", line(true, 38400), microseconds(430)},
        {"paced 9600: 1.5 x 1145.8 us, rounded up", line(true, 9600), microseconds(1719)},
        {"unpaced: the same at any baud", line(false, 38400), microseconds(500)},
        {"unpaced 9600", line(false, 9600), microseconds(500)},
        {"explicit gap on a paced line", overridden, microseconds(2000)},
        {"explicit zero", none, microseconds(0)},
        {"negative counts as zero", negative, microseconds(0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(syncGapFor(c.config), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace korvalin::sim
