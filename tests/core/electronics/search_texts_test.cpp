#include "core/electronics/search_texts.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

using bvcmds::PortAccess;

TEST(SearchTexts, SplashLabels) {
    EXPECT_EQ(PollingText(1), "Polling Com1...");
    EXPECT_EQ(PollingText(255), "Polling Com255...");
    EXPECT_EQ(FoundText("Orla-c", 3), "Orla-c electronics found on COM3");
    EXPECT_EQ(FoundText("OssaN (Orla-xn)", 12), "OssaN (Orla-xn) electronics found on COM12");
    EXPECT_EQ(kSearchCaption, "Searching for Korvalin Electronics...");
    EXPECT_EQ(kReconnectingText, "Trying to Communicate with Electronics...");
}

struct TriedLineCase {
    const char* name;
    TriedPort port;
    const char* line;
};

class TriedPortLines : public testing::TestWithParam<TriedLineCase> {};

TEST_P(TriedPortLines, SayWhatHappenedOnThePort) {
    EXPECT_EQ(TriedPortLine(GetParam().port), GetParam().line);
}

TriedPort Tried(int port, const char* path, IdentifyOutcome outcome,
                PortAccess access = PortAccess::Available) {
    return {port, path, access, outcome};
}

INSTANTIATE_TEST_SUITE_P(
    Table, TriedPortLines,
    testing::Values(
        TriedLineCase{"Missing",
                      Tried(1, "/tmp/gone", {IdentifyStage::NotOpened}, PortAccess::Missing),
                      "COM1 (/tmp/gone): could not be opened: the device does not exist"},
        TriedLineCase{
            "NoRights",
            Tried(2, "/dev/ttyUSB0", {IdentifyStage::NotOpened}, PortAccess::PermissionDenied),
            "COM2 (/dev/ttyUSB0): could not be opened: permission denied (is the user "
            "in the dialout group?)"},
        TriedLineCase{"Busy",
                      Tried(3, "/dev/ttyACM0", {IdentifyStage::NotOpened}, PortAccess::Busy),
                      "COM3 (/dev/ttyACM0): could not be opened: the device is in use by "
                      "another program"},
        TriedLineCase{"NotATerminal",
                      Tried(4, "/tmp/file", {IdentifyStage::NotOpened}, PortAccess::NotATerminal),
                      "COM4 (/tmp/file): could not be opened: the path is not a serial device"},
        // It opened on the second look: the first failure stays unexplained.
        TriedLineCase{"OpenedOnTheSecondLook",
                      Tried(5, "/dev/ttyS0", {IdentifyStage::NotOpened}, PortAccess::Available),
                      "COM5 (/dev/ttyS0): could not be opened: the device cannot be opened"},
        TriedLineCase{"NoPath", Tried(6, "", {IdentifyStage::NotOpened}, PortAccess::OtherError),
                      "COM6: could not be opened: the device cannot be opened"},
        TriedLineCase{"LineNotSet", Tried(7, "/dev/ttyS1", {IdentifyStage::LineNotSet, 9600}),
                      "COM7 (/dev/ttyS1): opened, but the line settings could not be made"},
        TriedLineCase{"Silent", Tried(8, "/dev/ttyS2", {IdentifyStage::NoAnswer, 9600}),
                      "COM8 (/dev/ttyS2): opened, but nothing answered at 38400 or 9600 baud"},
        TriedLineCase{"OtherEquipment",
                      Tried(9, "/dev/ttyS3", {IdentifyStage::ForeignAnswer, 38400}),
                      "COM9 (/dev/ttyS3): something answered at 38400 baud, but not in the "
                      "electronics' protocol"},
        TriedLineCase{"SyncOnly",
                      Tried(10, "/dev/ttyUSB1", {IdentifyStage::RequestsUnanswered, 38400}),
                      "COM10 (/dev/ttyUSB1): answered the sync at 38400 baud, but not the "
                      "identification requests"},
        TriedLineCase{"NewFirmware",
                      Tried(11, "/dev/ttyUSB2", {IdentifyStage::FirmwareRejected, 9600, 0x0200}),
                      "COM11 (/dev/ttyUSB2): answered at 9600 baud with firmware version 0200, "
                      "which this program does not support"},
        TriedLineCase{"UnknownFamily",
                      Tried(12, "/dev/ttyUSB3", {IdentifyStage::UnknownModel, 38400, 0x0410}),
                      "COM12 (/dev/ttyUSB3): answered at 38400 baud, but its version word 0410 "
                      "names no known model"},
        TriedLineCase{"SettingsUnreadable",
                      Tried(13, "/dev/ttyUSB4",
                            {IdentifyStage::SettingsUnreadable, 38400, 0, std::uint8_t{5}}),
                      "COM13 (/dev/ttyUSB4): Orla-x answered at 38400 baud, but its settings "
                      "could not be read"}),
    [](const testing::TestParamInfo<TriedLineCase>& row) { return row.param.name; });

std::vector<TriedPort> SilentPorts(int count) {
    std::vector<TriedPort> ports;
    for (int port = 1; port <= count; ++port) {
        ports.push_back({port,
                         "/dev/ttyS" + std::to_string(port - 1),
                         PortAccess::Available,
                         {IdentifyStage::NoAnswer, 9600}});
    }
    return ports;
}

TEST(TriedPortsText, NothingTriedSaysSo) {
    EXPECT_EQ(TriedPortsText({}), "No serial port was found to try.");
}

TEST(TriedPortsText, NamesEveryPortUpToTheLimit) {
    const std::vector<TriedPort> ports = SilentPorts(2);
    EXPECT_EQ(TriedPortsText(ports, 10),
              "Ports tried:\n" + TriedPortLine(ports[0]) + "\n" + TriedPortLine(ports[1]));
}

// A line "and 1 more" would take the place of the port it counts: that port is named instead.
TEST(TriedPortsText, CountsTheRestBeyondTheLimit) {
    struct Case {
        int ports;
        std::size_t linesNamed;
        const char* last;
    };
    for (const Case& c : {Case{10, 10, "COM10 "}, Case{11, 11, "COM11 "},
                          Case{12, 10, "and 2 more"}, Case{32, 10, "and 22 more"}}) {
        const std::string text = TriedPortsText(SilentPorts(c.ports), 10);
        std::size_t named = 0;
        for (std::size_t at = text.find("\nCOM"); at != std::string::npos;
             at = text.find("\nCOM", at + 1)) {
            ++named;
        }
        EXPECT_EQ(named, c.linesNamed) << c.ports;
        const std::string lastLine = text.substr(text.rfind('\n') + 1);
        EXPECT_EQ(lastLine.rfind(c.last, 0), 0u) << c.ports << ": " << lastLine;
    }
}

}  // namespace
}  // namespace korvalin
