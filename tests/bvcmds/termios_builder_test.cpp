// The termios the library builds for a line, bit by bit.
#include <termios.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "serial_backend.h"

namespace {

// A line as a terminal leaves it: cooked, echoing, translating, with flow control.
termios cookedLine() {
    // The starting line holds the opposite of nearly everything the tests expect, so a passing
    // check shows that the builder changed the setting and did not merely find it right.
    termios t{};
    t.c_iflag = BRKINT | ICRNL | IXON | IXOFF | IXANY | IMAXBEL | ISTRIP | PARMRK | INPCK | IGNCR |
                INLCR | IGNBRK | IGNPAR;
    t.c_oflag = OPOST | ONLCR;
    // PARENB, CREAD and CLOCAL are left out on purpose of the checks below: where they are
    // expected, the builder has to add them itself.
    t.c_cflag = CS7 | PARODD | CSTOPB | CRTSCTS | HUPCL | CMSPAR;
    t.c_lflag = ICANON | ECHO | ECHOE | ECHOK | ECHONL | ISIG | IEXTEN;
    t.c_cc[VMIN] = 5;
    t.c_cc[VTIME] = 7;
    t.c_cc[VSTART] = 0x11;
    t.c_cc[VSTOP] = 0x13;
    // No test requests 1200 baud, so a speed left over from this line cannot pass for the
    // requested one.
    cfsetispeed(&t, B1200);
    cfsetospeed(&t, B1200);
    return t;
}

struct BaudCase {
    int baud;
    speed_t speed;
};

// Each parameter pairs a rate with the parity switch, so every rate is built both with and without
// even parity.
class TermiosBuilderTest : public ::testing::TestWithParam<std::tuple<BaudCase, bool>> {};

TEST_P(TermiosBuilderTest, BuildsARaw8E1LineWithoutFlowControl) {
    const auto [baud, parity] = GetParam();
    bvcmds::LineRequest request;
    request.baud = baud.baud;
    request.evenParity = parity;
    const std::optional<termios> built = bvcmds::buildLineTermios(cookedLine(), request);
    ASSERT_TRUE(built.has_value());
    const termios& t = *built;

    EXPECT_EQ(cfgetispeed(&t), baud.speed);
    EXPECT_EQ(cfgetospeed(&t), baud.speed);
    // CSIZE is a field of several bits, so the whole field is compared. Testing for a common bit
    // could let the CS7 of the starting line pass as CS8.
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ((t.c_cflag & PARENB) != 0, parity);
    EXPECT_EQ(t.c_cflag & (PARODD | CMSPAR), 0u) << "even parity, never odd, mark or space";
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u) << "one stop bit";
    EXPECT_EQ(t.c_cflag & CRTSCTS, 0u) << "no hardware flow control";
    EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), static_cast<tcflag_t>(CREAD | CLOCAL));
    EXPECT_EQ(t.c_cflag & HUPCL, static_cast<tcflag_t>(HUPCL)) << "left as it was";
    EXPECT_EQ(t.c_iflag, 0u) << "no software flow control, parity check or translation";
    EXPECT_EQ(t.c_oflag & OPOST, 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ECHOE | ECHOK | ECHONL | ISIG | IEXTEN), 0u);
    // With VMIN 1 and VTIME 0 a blocking raw read waits for at least one byte and runs no timer of
    // its own.
    EXPECT_EQ(t.c_cc[VMIN], 1);
    EXPECT_EQ(t.c_cc[VTIME], 0);
    EXPECT_EQ(t.c_cc[VSTART], 0x11) << "left as it was";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TermiosBuilderTest,
    ::testing::Combine(::testing::Values(BaudCase{9600, B9600}, BaudCase{38400, B38400},
                                         BaudCase{50, B50}, BaudCase{115200, B115200},
                                         BaudCase{4000000, B4000000}),
                       ::testing::Bool()),
    [](const auto& test) {
        // Test names must be unique and may not hold spaces or punctuation, so the rate and parity
        // are joined into names such as 38400_8E1.
        return std::to_string(std::get<0>(test.param).baud) +
               (std::get<1>(test.param) ? "_8E1" : "_8N1_pty");
    });

TEST(TermiosBuilder, RefusesRatesTheLineCannotRun) {
    // The rate must match exactly and is not rounded to a neighbour: 38401 is refused although
    // 38400 is valid, and 5000000 lies above the highest rate, 4000000.
    for (const int baud : {0, -9600, 12345, 38401, 5000000}) {
        bvcmds::LineRequest request;
        request.baud = baud;
        EXPECT_FALSE(bvcmds::buildLineTermios(cookedLine(), request).has_value()) << baud;
    }
}

// No rate is set here and the result is dereferenced unchecked, so the default rate of a
// LineRequest must stay one the builder accepts.
TEST(TermiosBuilder, AsksForFlowControlAndItsCharactersWhenTold) {
    bvcmds::LineRequest request;
    request.parityCheck = true;
    request.rtsCtsFlow = true;
    request.xonXoffInput = true;
    request.xonXoffOutput = true;
    request.xonChar = 'Q';
    request.xoffChar = 'S';
    const termios t = *bvcmds::buildLineTermios(cookedLine(), request);
    // Comparing the whole input word also proves that IXANY, ICRNL and the other flags of the
    // cooked line are gone, not only that the three requested ones are set.
    EXPECT_EQ(t.c_iflag, static_cast<tcflag_t>(INPCK | IXON | IXOFF));
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
    EXPECT_EQ(t.c_cc[VSTART], 'Q');
    EXPECT_EQ(t.c_cc[VSTOP], 'S');
}

TEST(TermiosBuilder, ABuiltLineEqualsItselfSoItIsNotSetTwice) {
    bvcmds::LineRequest request;
    const termios once = *bvcmds::buildLineTermios(cookedLine(), request);
    // The finished line goes back in as the starting line, so building must be repeatable: a
    // second pass over its own result changes nothing that sameTermios compares.
    const termios twice = *bvcmds::buildLineTermios(once, request);
    EXPECT_TRUE(bvcmds::sameTermios(once, twice));
    // This check needs a default rate other than 9600; otherwise both lines would be equal.
    request.baud = 9600;
    EXPECT_FALSE(bvcmds::sameTermios(once, *bvcmds::buildLineTermios(once, request)));
}

TEST(BaudTable, RoundTrips) {
    // Both lookups must agree, and speedForBaud must know every rate listed, since its result is
    // dereferenced unchecked.
    for (const int baud : {50, 9600, 38400, 115200, 921600, 4000000}) {
        EXPECT_EQ(bvcmds::baudForSpeed(*bvcmds::speedForBaud(baud)), baud);
    }
    EXPECT_EQ(bvcmds::highestBaud(), 4000000);
}

}  // namespace
