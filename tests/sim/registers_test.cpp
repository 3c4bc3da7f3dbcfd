// The standard electronics and the register families, driven directly with requests.
#include <gtest/gtest.h>

#include <array>

#include "family_device.h"
#include "standard_device.h"
#include "standard_registers.h"

namespace korvalin::sim {
namespace {

// Builds a head at rest. The version word selects the electronics: by default 1024 counts a period
// and a 28-bit counter, while 0x0120 and 0x0000 give 256 counts and the latter a 27-bit counter.
Environment stillAt(double periods, std::uint16_t versionWord = 0x0210) {
    Environment env;
    env.config.identity.versionWord = versionWord;
    env.config.model.motion = {MotionKind::Still, periods};
    env.config.timings.centring = Milliseconds(100);
    env.config.model.strength.rippleDepth = 0.0;  // round numbers
    return env;
}

// The payload is address, then length, both low byte first. Commands that need no address are
// built with address 0.
Request registerRead(std::uint16_t address, std::uint8_t command = 0x51, std::uint16_t length = 2) {
    return {command,
            {static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
             static_cast<std::uint8_t>(length), 0}};
}

// The word goes in twice, once where a read has its address and once as the data. 0xF0FF becomes
// FF F0 02 00 FF F0.
Request registerWrite(std::uint16_t word, std::uint8_t command = 0x50) {
    const auto lo = static_cast<std::uint8_t>(word);
    const auto hi = static_cast<std::uint8_t>(word >> 8);
    return {command, {lo, hi, 2, 0, lo, hi}};
}

// The value is sent low byte first. For register commands its upper half names the register and
// its lower half holds the data: 0x00421234 writes 0x1234 to register 0x42.
Request longRequest(std::uint8_t command, std::uint32_t value) {
    return {command,
            {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
             static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)}};
}

// The host's composition of the three position registers.
std::uint32_t composePosition(StandardRegisters& r, double t) {
    // The top part has to be read first, since that read freezes the other two. Separate
    // statements keep the order, which a single expression would not guarantee.
    std::uint32_t p = r.read(reg::kPositionTop, t) & 0xFF;
    p = (p << 12) | r.read(reg::kPositionMiddle, t);
    return (p << 12) | r.read(reg::kPositionLow, t);
}

TEST(Registers, WritesReadBack) {
    auto env = stillAt(0.0);
    StandardRegisters r(env);
    struct Case {
        std::uint16_t word;
        std::uint16_t address;
        std::uint16_t expected;
    };
    // A written word carries its target in the upper bits and the data below. The 0xF and 0xE
    // words have 12 data bits, so 0xFFFF reads back as 0x0FFF; the 0xC1 words have 8.
    for (auto c : {Case{0xF003, reg::kInterpDepth, 3}, Case{0xFFFF, reg::kInterpDepth, 0x0FFF},
                   Case{0xC112, reg::kStateFreq, 0x12}, Case{0xC1F5, reg::kStateFreq, 0xF5},
                   Case{0xE123, reg::kIndexAngle, 0x0123}}) {
        r.write(c.word, 0.0);
        EXPECT_EQ(r.read(c.address, 0.0), c.expected) << std::hex << c.word;
    }
}

TEST(Registers, PowerOnStateMatchesTheModel) {
    auto env = stillAt(10.25);
    StandardRegisters fine(env);
    // The depth starts at one less than the counts of a period, the finest setting. 10.25 periods
    // then give 10.25 * 1024 = 10496, or 10.25 * 256 = 2624 on the coarser model.
    EXPECT_EQ(fine.read(reg::kInterpDepth, 0.0), 1023);
    EXPECT_EQ(fine.positionCount(0.0), 10496u);
    auto small = stillAt(10.25, 0x0120);  // eight-step model with 256 counts a period
    StandardRegisters coarse(small);
    EXPECT_EQ(coarse.read(reg::kInterpDepth, 0.0), 255);
    EXPECT_EQ(coarse.positionCount(0.0), 2624u);
}

TEST(Registers, GeneralCommandTwoThenFourZeroesTheCounter) {
    struct Case {
        const char* what;
        std::vector<int> codes;
        bool zeroed;
    };
    for (const auto& c : {Case{"2 then 4", {2, 4}, true}, Case{"4 alone", {4}, false},
                          Case{"2, 20, 4", {2, 20, 4}, false}, Case{"2 alone", {2}, false}}) {
        auto env = stillAt(10.25);
        StandardRegisters r(env);
        for (int code : c.codes) {
            // The code sits in the low byte of a 0xC000 word. A 4 takes effect only right after a
            // 2; the 20 in between cancels it. The head stands at 10.25, so a count of 0 can come
            // only from zeroing.
            r.write(static_cast<std::uint16_t>(0xC000 | code), 1.0);
        }
        EXPECT_EQ(r.positionCount(1.0) == 0, c.zeroed) << c.what;
    }
}

TEST(Registers, ZeroedCounterGoesNegativeAsTwosComplement) {
    auto env = stillAt(5.0);
    StandardRegisters r(env);
    // These two writes make position 5.0 the zero point. The registers look at the environment on
    // each read, so moving the start afterwards moves the head under them.
    r.write(0xC002, 0.0);
    r.write(0xC004, 0.0);
    env.config.model.motion.start = 4.0;              // one period back
    EXPECT_EQ(composePosition(r, 0.0), 0x0FFFFC00u);  // -1024 in 28 bits

    auto pelion = stillAt(-1.0, 0x0000);
    StandardRegisters narrow(pelion);
    EXPECT_EQ(composePosition(narrow, 0.0), 0x07FFFF00u);  // -256 in 27 bits
}

TEST(Registers, PositionPartsBelongToTheMomentOfTheTopRead) {
    auto env = stillAt(0.0);
    env.config.model.motion = {MotionKind::Constant, 0.0, 1000.0};  // fast: 1 M counts/s
    StandardRegisters r(env);
    // Between these reads the head moves 300 periods, about 307200 counts, far more than the 4096
    // the low part can hold. Without the freeze the three parts would not fit together.
    const std::uint32_t top = r.read(reg::kPositionTop, 1.0);
    const std::uint32_t middle = r.read(reg::kPositionMiddle, 1.3);
    const std::uint32_t low = r.read(reg::kPositionLow, 1.6);
    EXPECT_EQ((((top << 12) | middle) << 12) | low, r.positionCount(1.0));
    // The low read releases the freeze.
    EXPECT_EQ(r.read(reg::kPositionMiddle, 2.0), (r.positionCount(2.0) >> 12) & 0xFFF);
}

TEST(Registers, CentringRaisesBitElevenThenReportsCentredOnce) {
    auto env = stillAt(10.25);  // away from the index mark, no alarm
    StandardRegisters r(env);
    EXPECT_EQ(r.status(0.0), 0x000C);
    // This is general command 20, which starts centring. It lasts the 100 ms set in stillAt, so
    // 1.05 is still inside it and 1.11 is past its end; the read at 1.11 uses up the report, and
    // the next is back to normal.
    r.write(0xC014, 1.0);
    EXPECT_EQ(r.status(1.05), 0x080C);
    EXPECT_EQ(r.status(1.11), 0x060C);
    EXPECT_EQ(r.status(1.2), 0x000C);
}

TEST(Registers, IndexBitsWhileOnTheMarkAndOnceWhenLeaving) {
    auto env = stillAt(20.2);  // on the index mark 20..20.5
    StandardRegisters r(env);
    // Bit 9 is set while the head is on the mark and bit 10 on the first read after it has left.
    // The end of centring shows both together as 0x0600.
    EXPECT_EQ(r.status(0.0), 0x020C);
    env.config.model.motion.start = 21.0;
    EXPECT_EQ(r.status(0.1), 0x040C);
    EXPECT_EQ(r.status(0.2), 0x000C);
}

TEST(Registers, StreamedPointIsTheProcessedVector) {
    // A quarter period makes Y 300 and X 0, so a swapped pair would be noticed. Y comes before X
    // in the point.
    auto env = stillAt(5.25);
    StandardRegisters r(env);
    const auto point = r.point(0.0);
    const auto s = PhysicalModel(env.config.model).signalsAt(5.25, false);
    EXPECT_EQ(point[0], adWord(s.y));
    EXPECT_EQ(point[1], adWord(s.x));
    EXPECT_EQ(point[2], s.magnitude);
    EXPECT_EQ(point[3], 1024);
    EXPECT_EQ(point[0], r.read(reg::kAdY, 0.0));
    EXPECT_EQ(point[1], r.read(reg::kAdX, 0.0));
}

// Bit 4 of the state/frequency register switches the correction on every signal the
// registers and the stream report, and the correction registers tell what it takes out.
TEST(Registers, AdaptiveBitCorrectsEverySignalAndShowsTheCorrection) {
    auto env = stillAt(5.125);
    env.config.model.signal.gainX = 1.2;
    env.config.model.signal.offsetY = -30.0;
    env.config.model.signal.phaseErrorDegrees = 10.0;
    StandardRegisters r(env);
    const PhysicalModel model(env.config.model);
    struct Case {
        const char* what;
        std::uint16_t stateFreq;
        bool adaptive;
        // gain X, offset X, gain Y, offset Y, phase
        std::array<std::int16_t, 5> correction;
    };
    for (const auto& c : {Case{"off", 0xC102, false, {1024, 0, 1024, 0, 0}},
                          Case{"on", 0xC112, true, {870, 0, 1024, 27, -102}},
                          Case{"off again", 0xC102, false, {1024, 0, 1024, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        r.write(c.stateFreq, 0.0);
        const auto s = model.signalsAt(5.125, c.adaptive);
        for (std::uint16_t address : {reg::kAdX, reg::kAdXAlias}) {
            EXPECT_EQ(r.read(address, 0.0), adWord(s.x));
        }
        for (std::uint16_t address : {reg::kAdY, reg::kAdYAlias}) {
            EXPECT_EQ(r.read(address, 0.0), adWord(s.y));
        }
        EXPECT_EQ(r.read(reg::kVectorMagnitude, 0.0), s.magnitude);
        EXPECT_EQ(r.read(reg::kVectorAngleAlias, 0.0), s.angle);
        EXPECT_EQ(r.point(0.0),
                  (std::array<std::uint16_t, 4>{adWord(s.y), adWord(s.x), s.magnitude, s.angle}));
        const std::array<std::uint16_t, 5> addresses{reg::kGainX, reg::kOffsetX, reg::kGainY,
                                                     reg::kOffsetY, reg::kPhase};
        for (std::size_t i = 0; i < addresses.size(); ++i) {
            EXPECT_EQ(static_cast<std::int16_t>(r.read(addresses[i], 0.0)), c.correction[i])
                << std::hex << addresses[i];
        }
    }
    EXPECT_NE(model.signalsAt(5.125, true).y, model.signalsAt(5.125, false).y);
}

struct AnswerCase {
    const char* what;
    Request request;
    Bytes expected;  // empty: no answer
};

class StandardAnswers : public testing::TestWithParam<AnswerCase> {};

TEST_P(StandardAnswers, AreByteExact) {
    // Every case gets a fresh device, so no write or reset carries over to the next.
    auto env = stillAt(10.25);
    env.config.identity.firmwareVersion = 0x0105;
    StandardDevice device(env);
    EXPECT_EQ(device.answer(GetParam().request, 0.0).bytes, GetParam().expected);
}

// An empty expectation covers two things: a reset, which is carried out without a reply, and a
// request the device ignores. A read needs four payload bytes and a write six, and a read of nine
// bytes is over the limit.
INSTANTIATE_TEST_SUITE_P(
    Device, StandardAnswers,
    testing::Values(
        AnswerCase{"Version", registerRead(0x4100), buildReply(0x51, 0x0210, 2)},
        AnswerCase{"Firmware", registerRead(0, 0x60), buildReply(0x60, 0x0105, 2)},
        AnswerCase{"PowerOnTime", registerRead(0, 0x62, 4), buildReply(0x62, 1234, 4)},
        AnswerCase{"PowerOnCycles", registerRead(0, 0x63, 4), buildReply(0x63, 87, 4)},
        AnswerCase{"Write", registerWrite(0xF0FF), {0x90}},
        AnswerCase{"ControllerVersion", registerRead(0, 0x80), buildReply(0x80, 0x0201, 2)},
        AnswerCase{"ControllerChecksum", registerRead(0, 0x81), buildReply(0x81, 0x5A3C, 2)},
        AnswerCase{"FlashEpot", registerRead(0, 0x92, 0), {0x90}},
        AnswerCase{"Reset", registerRead(0, 0x64, 0), {}},
        AnswerCase{"ControllerReset", registerRead(0, 0x84, 0), {}},
        AnswerCase{"UnknownCommand", registerRead(0, 0x77), {}},
        AnswerCase{"ReadWithWritePayload", Request{0x51, {0, 0x40, 2, 0, 0, 0}}, {}},
        AnswerCase{"WriteWithReadPayload", Request{0x50, {0, 0x40, 2, 0}}, {}},
        AnswerCase{"OversizedRead", registerRead(0x4000, 0x51, 9), {}}),
    [](const auto& p) { return std::string(p.param.what); });

TEST(Device, ResetGoesQuietAndRestartsTheCounter) {
    auto env = stillAt(10.25);
    env.config.timings.resetSilence = Milliseconds(300);
    StandardDevice device(env);
    const Answer reset = device.answer(registerRead(0, 0x64, 0), 0.0);
    EXPECT_TRUE(reset.bytes.empty());
    // The device only reports how long it stays quiet; the caller lets that time pass and then
    // calls backFromSilence, here at 0.3 s. The counter starts from 0 there, although the head
    // still stands at 10.25.
    EXPECT_EQ(reset.silence, Milliseconds(300));
    device.backFromSilence(0.3);
    EXPECT_EQ(device.answer(registerRead(0x4600), 0.4).bytes, buildReply(0x51, 0, 2));
}

TEST(Device, PointStreamingStartsWithAnAcknowledge) {
    auto env = stillAt(5.0);
    StandardDevice device(env);
    const Answer start = device.answer(registerRead(0, 0x65, 0), 0.0);
    EXPECT_EQ(start.bytes, Bytes{0x90});
    EXPECT_TRUE(start.startsStreaming);
    Bytes unit;
    device.appendStreamUnit(0.0, unit);
    // The two 0xFF bytes mark the start of a unit. Then come Y, X, magnitude and angle, low byte
    // first: 0, 300 (0x012C), 300 and 0.
    EXPECT_EQ(unit, (Bytes{0xFF, 0xFF, 0x00, 0x00, 0x2C, 0x01, 0x2C, 0x01, 0x00, 0x00}));
}

TEST(Device, EpotBytesComeBackInTheOrderTheyWereWritten) {
    auto env = stillAt(0.0);
    StandardDevice device(env);
    EXPECT_EQ(device.answer(Request{0x90, {0, 0, 2, 0, 0x34, 0x12}}, 0.0).bytes, Bytes{0x90});
    const Bytes reply = device.answer(registerRead(0, 0x91, 4), 0.0).bytes;
    // A four-byte read makes ten bytes: four ahead of the data, which therefore begins at index 4,
    // and two behind it.
    ASSERT_EQ(reply.size(), 10u);
    EXPECT_EQ(reply[4], 0x34);
    EXPECT_EQ(reply[5], 0x12);
}

TEST(Family, NiraRegistersWriteReadAndComposeThePosition) {
    auto env = stillAt(-2.5);
    FamilyDevice nira(env, kNiraCodes);
    EXPECT_EQ(nira.answer(longRequest(0x50, 0x00421234), 0.0).bytes, Bytes{0x90});
    EXPECT_EQ(nira.answer(longRequest(0x51, 0x00420000), 0.0).bytes, buildReply(0x51, 0x1234, 2));
    // The host's rule: a, b, c>>4, sign-extended from bit 29.
    const std::uint32_t a = nira.read(family::kPositionHigh, 0.0);
    const std::uint32_t b = nira.read(family::kPositionMiddle, 0.0);
    const std::uint32_t c = nira.read(family::kPositionLow, 0.0);
    std::uint32_t p = (((a << 16) | b) << 12) | ((c >> 4) & 0x0FFF);
    // Shifting left by two drops bits 31 and 30 and brings bit 29 to the sign position; the
    // arithmetic shift back then spreads it. A period has 4096 counts here, so -2.5 periods are
    // -10240.
    const auto position = static_cast<std::int32_t>(p << 2) >> 2;
    EXPECT_EQ(position, -2 * 4096 - 2048);
}

TEST(Family, BlockStreamCarriesTheChosenRegisters) {
    auto env = stillAt(5.0);
    FamilyDevice kesa(env, kKesaCodes);
    EXPECT_EQ(kesa.layoutOf(0xA8), FrameLayout::BlockStart);
    EXPECT_EQ(kesa.layoutOf(0x65), FrameLayout::Standard);
    // Register 0x33 is given a known value first. The payload of 0xA8 then lists the registers to
    // stream, and each unit holds the marker and one word per listed register in that order: 7,
    // then 300 from the converter.
    kesa.answer(longRequest(0xA3, 0x00330007), 0.0);
    const Answer start = kesa.answer(Request{0xA8, {0x33, family::kAdX}}, 0.0);
    EXPECT_TRUE(start.startsStreaming);
    Bytes unit;
    kesa.appendStreamUnit(0.0, unit);
    EXPECT_EQ(unit, (Bytes{0xFF, 0xFF, 0x07, 0x00, 0x2C, 0x01}));
}

TEST(Family, KesaAnswersValueCommandsAndNiraDoesNot) {
    auto env = stillAt(0.0);
    // Both devices are the same class; the code table passed in decides which commands exist. A
    // command outside the table gets no bytes back.
    FamilyDevice kesa(env, kKesaCodes);
    FamilyDevice nira(env, kNiraCodes);
    EXPECT_EQ(kesa.answer(registerRead(0, 0x60), 0.0).bytes, buildReply(0x60, 0x0103, 2));
    EXPECT_EQ(kesa.answer(registerRead(0, 0x63, 4), 0.0).bytes, buildReply(0x63, 87, 4));
    EXPECT_TRUE(nira.answer(registerRead(0, 0x60), 0.0).bytes.empty());
}

}  // namespace
}  // namespace korvalin::sim
