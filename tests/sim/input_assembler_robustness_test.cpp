// The request parser against host traffic of every kind: a seeded run of frames, syncs, stop
// runs and noise with gaps around the parser's own limits, and a few hand-made floods. The
// parser must agree with its model event by event (see assembler_script.h).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "assembler_script.h"

namespace korvalin::sim {
namespace {

using namespace korvalin::testing_support;

using std::chrono::microseconds;
using std::chrono::milliseconds;

class HostTrafficGenerator {
  public:
    explicit HostTrafficGenerator(std::uint32_t seed) : random_(seed) {}

    HostScript next() {
        HostScript script;
        script.setup.stopRun = static_cast<int>(1 + below(13));
        script.setup.paced = below(3) == 0;
        script.setup.syncGap = syncGap(script.setup.paced);
        script.setup.staleFrame = milliseconds(below(30));
        script.setup.blockStartCommand = below(2) == 0 ? 0x65 : 0xA8;
        const std::size_t steps = below(40);
        for (std::size_t i = 0; i < steps; ++i) {
            script.steps.push_back(step(script.setup));
        }
        return script;
    }

  private:
    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    std::uint8_t byte() { return static_cast<std::uint8_t>(below(256)); }

    Bytes randomBytes(std::size_t count) {
        Bytes bytes;
        for (std::size_t i = 0; i < count; ++i) {
            bytes.push_back(byte());
        }
        return bytes;
    }

    // Half the time the gap a port derives from its line at 38400 baud, else anything up to a
    // few characters.
    microseconds syncGap(bool paced) {
        if (below(2) == 0) {
            PortConfig config;
            config.pacing.paced = paced;
            return syncGapFor(config);
        }
        return microseconds(below(2000));
    }

    // Quiet times on both sides of the sync gap and the stale time.
    microseconds gap(const AssemblerSetup& setup) {
        switch (below(4)) {
            case 0:
                return {};
            case 1:
                return microseconds(below(1000));
            case 2:
                return setup.syncGap + microseconds(below(3) * 100) - microseconds(100);
            default:
                return setup.staleFrame + microseconds(below(3) * 1000) - microseconds(1000);
        }
    }

    Bytes frame(const AssemblerSetup& setup) {
        const std::uint8_t command = below(4) == 0 ? setup.blockStartCommand : byte();
        const Bytes payload = randomBytes(below(4) == 0 ? below(256) : below(8));
        return command == setup.blockStartCommand ? buildBlockStart(command, payload)
                                                  : buildRequest(command, payload);
    }

    Bytes bytes(const AssemblerSetup& setup) {
        switch (below(5)) {
            case 0:
                return {kSyncByte};
            case 1:
                return Bytes(static_cast<std::size_t>(setup.stopRun) + below(3) - 1, kStopByte);
            case 2:
                return randomBytes(1 + below(20));
            default:
                return frame(setup);
        }
    }

    Bytes spoilSometimes(Bytes b) {
        if (b.empty() || below(4) != 0) {
            return b;
        }
        if (below(2) == 0) {
            b[below(b.size())] ^= static_cast<std::uint8_t>(1u << below(8));
        } else {
            b.resize(below(b.size()));
        }
        return b;
    }

    HostStep step(const AssemblerSetup& setup) {
        HostStep s;
        switch (below(20)) {
            case 0:
                s.kind = HostStep::Kind::Clear;
                return s;
            case 1:
                s.kind = HostStep::Kind::StopStreaming;
                return s;
            case 2:
                s.kind = HostStep::Kind::SetGaps;
                s.syncGap = syncGap(setup.paced);
                s.staleFrame = milliseconds(below(30));
                return s;
            default:
                s.after = gap(setup);
                s.bytes = spoilSometimes(bytes(setup));
                return s;
        }
    }

    std::mt19937 random_;
};

TEST(InputAssemblerRobustness, SeededHostTrafficMatchesTheModel) {
    HostTrafficGenerator generator(20240611);
    AssemblerReport total;
    for (int i = 0; i < 3000; ++i) {
        const AssemblerReport report = playHostScript(generator.next());
        ASSERT_FALSE(report.broken) << "script " << i << ": " << *report.broken;
        total.requests += report.requests;
        total.streamStops += report.streamStops;
        total.syncs += report.syncs;
        total.badFrames += report.badFrames;
    }
    // The run is only worth something if it reached every kind of event.
    EXPECT_GT(total.requests, 0u);
    EXPECT_GT(total.streamStops, 0u);
    EXPECT_GT(total.syncs, 0u);
    EXPECT_GT(total.badFrames, 0u);
}

struct Flood {
    std::string name;
    HostScript script;
    std::size_t syncs;
    std::size_t requests;
    std::size_t badFrames;
};

void PrintTo(const Flood& f, std::ostream* os) {
    *os << f.name;
}

HostStep sendAfter(microseconds after, Bytes bytes) {
    HostStep s;
    s.after = after;
    s.bytes = std::move(bytes);
    return s;
}

// The gap a port at 38400 baud derives, and how long after its last send the host must wait
// for a start byte to be heard alone: paced, the byte itself takes a character first.
AssemblerSetup derivedSetup(bool paced) {
    PortConfig config;
    config.pacing.paced = paced;
    AssemblerSetup setup;
    setup.paced = paced;
    setup.syncGap = syncGapFor(config);
    return setup;
}

microseconds startByteHeardAloneAfter(const AssemblerSetup& setup) {
    return setup.syncGap + (setup.paced ? kScriptCharacterTime : microseconds{});
}

HostScript startBytesOneGapApart(bool paced) {
    HostScript s;
    s.setup = derivedSetup(paced);
    for (int i = 0; i < 200; ++i) {
        s.steps.push_back(sendAfter(startByteHeardAloneAfter(s.setup), {kSyncByte}));
    }
    return s;
}

// A status request whose start byte went out alone, the rest `late` after the start byte
// could first have been taken for a sync (negative: before).
HostScript frameSplitAfterItsStart(bool paced, microseconds late) {
    HostScript s;
    s.setup = derivedSetup(paced);
    const Bytes frame = buildRequest(0x51, Bytes{0x00, 0x40, 0x02, 0x00});
    s.steps.push_back(sendAfter({}, {frame.front()}));
    s.steps.push_back(
        sendAfter(startByteHeardAloneAfter(s.setup) + late, Bytes(frame.begin() + 1, frame.end())));
    return s;
}

HostScript headerPromisingMoreThanComes() {
    HostScript s;
    Bytes start = {kRequestStart, 0x51, 0xFF, 0xFF};
    start.resize(200, 0x00);
    s.steps.push_back(sendAfter({}, start));
    s.steps.push_back(sendAfter(milliseconds(25), {kSyncByte}));
    return s;
}

HostScript unbrokenStartBytes() {
    HostScript s;
    s.setup.paced = true;
    s.steps.push_back(sendAfter({}, Bytes(5000, kRequestStart)));
    return s;
}

HostScript largestBlockStart() {
    HostScript s;
    s.setup.blockStartCommand = 0xA8;
    s.steps.push_back(sendAfter({}, buildBlockStart(0xA8, Bytes(255, 0xA5))));
    s.steps.push_back(sendAfter(microseconds(100), Bytes(4, 0xA5)));
    s.steps.push_back(sendAfter(milliseconds(30), Bytes(1, 0xA5)));
    s.steps.push_back(sendAfter(milliseconds(30), {kSyncByte}));
    return s;
}

class FloodTest : public testing::TestWithParam<Flood> {};

TEST_P(FloodTest, EndsInTheEventsItsBytesMake) {
    const Flood& f = GetParam();
    const AssemblerReport report = playHostScript(f.script);
    ASSERT_FALSE(report.broken) << *report.broken;
    EXPECT_EQ(report.syncs, f.syncs);
    EXPECT_EQ(report.requests, f.requests);
    EXPECT_EQ(report.badFrames, f.badFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Floods, FloodTest,
    testing::Values(
        Flood{"StartBytesOneSyncGapApartAreAllSyncs", startBytesOneGapApart(false), 200, 0, 0},
        Flood{"PacedStartBytesOneSyncGapApartAreAllSyncs", startBytesOneGapApart(true), 200, 0, 0},
        // The rest of the frame is on its way before the gap is up: one request.
        Flood{"RestOfTheFrameJustInsideTheGap", frameSplitAfterItsStart(false, -microseconds(1)), 0,
              1, 0},
        Flood{"PacedRestOfTheFrameJustInsideTheGap",
              frameSplitAfterItsStart(true, -microseconds(1)), 0, 1, 0},
        // Too late: the start byte was a sync, and the rest is noise to skip.
        Flood{"RestOfTheFrameJustAfterTheGap", frameSplitAfterItsStart(false, microseconds{}), 1, 0,
              0},
        Flood{"PacedRestOfTheFrameJustAfterTheGap", frameSplitAfterItsStart(true, microseconds{}),
              1, 0, 0},
        // Given up once stale: the start byte, then the 0x00 behind it are dropped.
        Flood{"HeaderPromisingMoreThanComes", headerPromisingMoreThanComes(), 1, 0, 1},
        // Four start bytes promise 134 bytes whose sum never matches: 37 such frames,
        // then the stale rest goes byte by byte down to a last lone start byte.
        Flood{"UnbrokenStartBytes", unbrokenStartBytes(), 1, 0, 37 + 41},
        Flood{"LargestBlockStartThenAStopRunAcrossGaps", largestBlockStart(), 1, 1, 0}),
    [](const testing::TestParamInfo<Flood>& flood) { return flood.param.name; });

}  // namespace
}  // namespace korvalin::sim
