// The library's calls against a device that answers with anything: a seeded run of mostly
// plausible, often spoiled answers, and a few answers chosen to hurt. Each call must return a
// documented result, leave its outputs alone on failure, deliver what the device sent on
// success and come back in bounded time.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "bvcmds.h"
#include "port_fixture.h"
#include "reply_calls.h"
#include "reply_harness.h"

namespace korvalin::testing_support {
namespace {

// Answers built to get past the first checks, then often spoiled, so that the success paths
// and their near misses are both exercised.
class AnswerGenerator {
  public:
    explicit AnswerGenerator(uint32_t seed) : random_(seed) {}

    ReplyCase next() {
        ReplyCase c;
        c.call = below(libraryCalls().size());
        c.param = static_cast<int>(below(1u << 16));
        // About one case in ten keeps sending the fill byte; the others answer syncs. A silent
        // tail is not drawn here.
        c.script.tail = below(10) == 0 ? Tail::Endless : Tail::AnswerSyncs;
        c.script.fill = byte();
        const std::size_t chunks = below(5);
        for (std::size_t i = 0; i < chunks; ++i) {
            c.script.chunks.push_back(spoilSometimes(chunk()));
        }
        return c;
    }

  private:
    // Draws from 0 to n - 1. The argument must be at least 1, because 0 would wrap n - 1 round to
    // the largest size.
    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }
    uint8_t byte() { return static_cast<uint8_t>(below(256)); }

    Bytes randomBytes(std::size_t count) {
        Bytes bytes;
        for (std::size_t i = 0; i < count; ++i) {
            bytes.push_back(byte());
        }
        return bytes;
    }

    // Picks one of five shapes with equal odds: an acknowledge, a checksummed reply, a marker with
    // words, a run of one byte value, or plain noise.
    Bytes chunk() {
        switch (below(5)) {
            case 0:
                return {0x90};
            case 1: {  // a reply with 2 or 4 data bytes
                // Only the first byte is fixed. The next three are random, yet the checksum added
                // below covers them, so the frame still adds up.
                Bytes r = {0x90, byte(), byte(), byte()};
                const Bytes data = randomBytes(below(2) == 0 ? 2 : 4);
                r.insert(r.end(), data.begin(), data.end());
                return withChecksum(r);
            }
            case 2: {  // stray bytes, a marker, and a few words
                Bytes s = randomBytes(below(6));
                s.push_back(0xFF);
                s.push_back(0xFF);
                // Doubling the draw keeps the data in whole words, from 0 to 22 bytes.
                const Bytes words = randomBytes(2 * below(12));
                s.insert(s.end(), words.begin(), words.end());
                return s;
            }
            case 3:
                return Bytes(below(40), below(2) == 0 ? 0xFF : 0x90);
            default:
                return randomBytes(below(24));
        }
    }

    // Leaves about two thirds of the chunks as they are; the rest get one flipped bit, a cut or an
    // extra byte. Empty chunks must return early, since there is no byte to flip and below()
    // cannot take 0.
    Bytes spoilSometimes(Bytes b) {
        if (b.empty() || below(3) != 0) {
            return b;
        }
        switch (below(3)) {
            case 0:
                b[below(b.size())] ^= static_cast<uint8_t>(1u << below(8));
                break;
            case 1:
                // The new size is at most one less than the old, so this shortens the chunk every
                // time, possibly to nothing.
                b.resize(below(b.size()));
                break;
            default:
                b.push_back(byte());
                break;
        }
        return b;
    }

    std::mt19937 random_;
};

// One harness serves all 400 cases, so a case also runs on a port that earlier garbage has passed
// through. The message is evaluated only when the assertion fails, which is when broken holds a
// text.
TEST(ReplyRobustness, SeededAnswersBreakNoRule) {
    ReplyHarness harness;
    AnswerGenerator generator(20240611);
    for (int i = 0; i < 400; ++i) {
        const auto report = harness.run(generator.next());
        ASSERT_FALSE(report.broken) << "case " << i << ": " << *report.broken;
    }
}

// A hand-made script with the one result the call must return; the call is given by name and
// looked up through callIndex.
struct NastyAnswer {
    std::string name;
    std::string call;
    int param;
    DeviceScript script;
    int result;
};

// GoogleTest prints a failing parameter through this overload, which gives the case name instead
// of a dump of the object's bytes.
void PrintTo(const NastyAnswer& c, std::ostream* os) {
    *os << c.name;
}

DeviceScript endless(uint8_t fill) {
    return {{}, Tail::Endless, fill};
}

DeviceScript silentAfter(std::vector<Bytes> chunks) {
    return {std::move(chunks), Tail::Silent, 0};
}

// A marker followed by the largest number of words a read may ask for. Multiplying by 7 and
// keeping the low byte makes neighbours differ and repeats only after 256 bytes, so data shifted
// by a byte or a word would not match.
Bytes largestBlock() {
    Bytes b = {0xFF, 0xFF};
    for (int i = 0; i < 2 * BVCMDS_MAX_ASYNC_READ_WORDS; ++i) {
        b.push_back(static_cast<uint8_t>(i * 7));
    }
    return b;
}

// ReadAsyncNira takes param % 4103 - 2 words.
constexpr int kWords4096 = 4098;
// 4099 % 4103 - 2 = 4097, one word more than the LargestBlock case asks for; 4098 gives 4096 and 2
// gives 0 in the same way.
constexpr int kWords4097 = 4099;
constexpr int kWords0 = 2;

class NastyAnswerTest : public ::testing::TestWithParam<NastyAnswer> {};

TEST_P(NastyAnswerTest, EndsWithItsResultAndBreaksNoRule) {
    const NastyAnswer& c = GetParam();
    ReplyHarness harness(ReplyHarness::kPatientReadTimeoutMs);
    const auto report = harness.run({callIndex(c.call), c.param, c.script});
    // The rule check accepts whatever the call documents; the comparison after it pins the single
    // result this answer must lead to.
    EXPECT_FALSE(report.broken) << *report.broken;
    EXPECT_EQ(report.result, c.result);
}

// A result of 0 has two meanings here: success for the reads and WriteGenReg, but failure for
// DoSynchronize, which reports success as 1. An endless 0x90 passes as a stream of acknowledges,
// yet not as a reply: its first byte is right, but the checksum bytes 0x9090 do not equal the sum
// of the bytes before them. An endless 0xFF supplies both the marker and the data of a point.
INSTANTIATE_TEST_SUITE_P(
    Answers, NastyAnswerTest,
    ::testing::Values(
        NastyAnswer{"EndlessFFIsAPointOfAllOnes", "ReadLissPoint", 0, endless(0xFF), 0},
        NastyAnswer{"EndlessNonMarkerBytesEndThePointHunt", "ReadLissPoint", 0, endless(0x00), -1},
        NastyAnswer{"EndlessNonMarkerBytesEndTheBlockHunt", "ReadAsyncNira", kWords4096,
                    endless(0x12), -1},
        NastyAnswer{"LargestBlock", "ReadAsyncNira", kWords4096, silentAfter({largestBlock()}), 0},
        NastyAnswer{"BlockOneWordTooLarge", "ReadAsyncNira", kWords4097,
                    silentAfter({largestBlock(), {0, 0}}), -1},
        NastyAnswer{"EmptyBlock", "ReadAsyncNira", kWords0, endless(0xFF), -1},
        NastyAnswer{"MarkerAtTheVeryEnd", "ReadLissPoint", 0, silentAfter({{0x12, 0xFF, 0xFF}}),
                    -1},
        NastyAnswer{"HalfAMarkerAtTheEnd", "ReadLissPoint", 0, silentAfter({{0x00, 0xFF}}), -1},
        NastyAnswer{"ReplyStartAndNothing", "ReadStatus", 0, silentAfter({{0x90}}), -1},
        NastyAnswer{"EndlessFFAsAReply", "ReadStatus", 0, endless(0xFF), -1},
        NastyAnswer{"EndlessReplyStartsAsAReply", "ReadPowerOnTime", 0, endless(0x90), -1},
        NastyAnswer{"EndlessAcknowledges", "WriteGenReg", 2, endless(0x90), 0},
        NastyAnswer{"SyncAgainstEndlessGarbage", "DoSynchronize", 0, endless(0x80), 0},
        NastyAnswer{"SyncAgainstSilence", "DoSynchronize", 0, silentAfter({}), 0},
        NastyAnswer{"PositionWhoseSyncsGoUnanswered", "ReadPosition", 0,
                    silentAfter({reply({0x12, 0x00})}), -1},
        NastyAnswer{"EndlessFFAsAPosition", "ReadShiftedPositionNira", 0, endless(0xFF), -1}),
    ByName());

}  // namespace
}  // namespace korvalin::testing_support
