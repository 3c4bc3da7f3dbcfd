// BVCMDS_PORTS parsing and the default order of serial devices.
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "port_map.h"

namespace {

using bvcmds::PortMapRejection;

// One map text with what parsing it must yield. Both lists are in text order, and a rejected item
// is represented by its reason alone.
struct ParseCase {
    std::string text;
    std::vector<std::pair<int, std::string>> entries;
    std::vector<PortMapRejection> rejected;
};

class PortMapParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PortMapParseTest, KeepsGoodEntriesAndNamesBadOnes) {
    const ParseCase& c = GetParam();
    const bvcmds::ParsedPortMap map = bvcmds::parsePortMap(c.text);
    std::vector<std::pair<int, std::string>> entries;
    // Entries are flattened to plain pairs so that whole lists can be compared at once, order and
    // count included.
    for (const auto& e : map.entries) {
        entries.emplace_back(e.port, e.path);
    }
    std::vector<PortMapRejection> rejected;
    for (const auto& r : map.rejected) {
        rejected.push_back(r.reason);
    }
    EXPECT_EQ(entries, c.entries) << c.text;
    EXPECT_EQ(rejected, c.rejected) << c.text;
}

// Blanks round the number and the path are trimmed, and items left empty between semicolons vanish
// without a rejection. The accepted ports run from 1 to 256, so 0 and 257 sit just outside. An
// empty number, as in "=/u", counts as BadNumber, and a signed number is refused even when its
// value would fit. After a duplicate the first path stands.
INSTANTIATE_TEST_SUITE_P(
    Maps, PortMapParseTest,
    ::testing::Values(
        ParseCase{"3=/tmp/sim/com3", {{3, "/tmp/sim/com3"}}, {}},
        ParseCase{
            " 1 = /dev/ttyUSB0 ;; 256=/dev/ttyS1;", {{1, "/dev/ttyUSB0"}, {256, "/dev/ttyS1"}}, {}},
        ParseCase{"", {}, {}}, ParseCase{" ; ;", {}, {}},
        ParseCase{"4=/a b/c", {{4, "/a b/c"}}, {}},  // blanks inside a path stay
        ParseCase{
            "0=/x;257=/y;-1=/z;+2=/w;x=/v;=/u;1000=/t",
            {},
            {PortMapRejection::BadNumber, PortMapRejection::BadNumber, PortMapRejection::BadNumber,
             PortMapRejection::BadNumber, PortMapRejection::BadNumber, PortMapRejection::BadNumber,
             PortMapRejection::BadNumber}},
        ParseCase{"/dev/ttyS0;2=;5=/ok",
                  {{5, "/ok"}},
                  {PortMapRejection::MissingEquals, PortMapRejection::EmptyPath}},
        ParseCase{"2=/first;2=/second", {{2, "/first"}}, {PortMapRejection::Duplicate}},
        ParseCase{"007=/leading/zeros", {{7, "/leading/zeros"}}, {}}));

// Numbers are compared as numbers, so ttyUSB10 follows ttyUSB2. Names lacking a purely numeric
// ending, such as ttyS, ttyUSBx and ttyS1a, drop out, and so do the consoles tty0 and tty63.
TEST(SerialDeviceOrder, UsbFirstThenBoardPortsEachInNumericOrder) {
    const std::vector<std::string> listing = {
        "ttyS10",  "tty0",      "ttyS2",   "ttyUSB10", "pts",  "ttyACM0", "tty63",
        "ttyUSB2", "console",   "ttyAMA0", "rfcomm0",  "ttyS", "ttySX1",  "ttyUSB0",
        "ptmx",    "ttyprintk", "ttymxc1", "ttyS0",    "null", "ttyUSBx", "ttyS1a"};
    const std::vector<std::string> expected = {"ttyUSB0", "ttyUSB2", "ttyUSB10", "ttyACM0",
                                               "ttyS0",   "ttyS2",   "ttyS10",   "ttyAMA0",
                                               "ttymxc1", "rfcomm0"};
    EXPECT_EQ(bvcmds::orderSerialDevices(listing), expected);
}

TEST(PortPath, TheVariableIsTheWholeMap) {
    setenv("BVCMDS_PORTS", "2=/tmp/two;bad", 1);
    EXPECT_EQ(bvcmds::portPath(2), "/tmp/two");
    EXPECT_FALSE(bvcmds::portPath(1).has_value());
    EXPECT_FALSE(bvcmds::portPath(0).has_value());
    // Port 2 had a path a moment ago, so this also shows that a changed variable takes effect on
    // the next lookup.
    setenv("BVCMDS_PORTS", "", 1);
    EXPECT_FALSE(bvcmds::portPath(2).has_value());
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    unsetenv("BVCMDS_PORTS");
}

}  // namespace
