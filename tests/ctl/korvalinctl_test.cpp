// korvalinctl run as a script runs it, against simulated electronics: what it prints, its exit
// status and what it changed on the electronics, read back through the library afterwards.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bvcmds.h"
#include "korvalin/electronics_link.h"
#include "korvalin/number_parse.h"
#include "simulated_electronics.h"

namespace korvalin::testing_support {
namespace {

constexpr int kCom = 3;
constexpr std::uint16_t kOrlaX = 0x0225;
constexpr std::uint16_t kVelaC = 0x0110;
constexpr std::uint16_t kOrlaXn = 0x03A0;

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

class KorvalinctlTest : public SimulatedElectronics {
  protected:
    sim::Port& Electronics(std::uint16_t versionWord = kOrlaX) {
        sim::Port& port = Add(testing_support::Electronics(kCom, versionWord));
        Start();
        return port;
    }

    // Runs korvalinctl with `arguments` (words without quotes) and waits for it.
    Outcome Run(const std::string& arguments) {
        const auto out = directory_.Path() / "out";
        const auto err = directory_.Path() / "err";
        const std::string command = std::string(KORVALINCTL_PROGRAM) + " " + arguments + " >" +
                                    out.string() + " 2>" + err.string();
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(out), ReadAll(err)};
    }

    // What the electronics hold now, read through the library as the program reads it.
    std::pair<std::int32_t, std::int32_t> Settings() {
        ElectronicsLink link(kCom);
        std::string text;
        std::uint8_t type = 0;
        EXPECT_TRUE(link.Identify(text, type));
        link.Disconnect();
        return {link.InterpDepth(), link.StateFreq() & 0xF};
    }
};

TEST_F(KorvalinctlTest, ScanNamesTheElectronicsAmongOtherPorts) {
    Add(NotElectronics(1, sim::DeviceKind::Silent));
    Add(NotElectronics(2, sim::DeviceKind::OtherEquipment));
    Electronics();
    const Outcome text = Run("scan");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Found: Orla-x electronics found on COM3\n"), std::string::npos)
        << text.out;
    const Outcome json = Run("scan --json");
    EXPECT_EQ(json.status, 0);
    EXPECT_NE(json.out.find("\"port\":3,\"model\":\"Orla-x\",\"type_code\":5"), std::string::npos)
        << json.out;
    EXPECT_EQ(json.out.back(), '\n');
}

TEST_F(KorvalinctlTest, InfoReportsTheElectronicsAsTheInformationDialogDoes) {
    Electronics();
    const Outcome outcome = Run("--port 3 info --json");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("\"model\":\"Orla-x\""), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("\"firmware_version\":\"0103\",\"version_word\":\"0225\""),
              std::string::npos)
        << outcome.out;
    EXPECT_NE(outcome.out.find("\"port\":\"COM3\""), std::string::npos);
}

// The range rules of the window's interpolation prompt, by model; a refused level changes
// nothing on the electronics.
TEST_F(KorvalinctlTest, SetInterpolationKeepsTheModelsRange) {
    struct Case {
        std::uint16_t model;
        std::string level;
        int status;
        std::int32_t depthAfter;  // -1: unchanged
        std::string message;
    };
    const std::vector<Case> cases{
        {kOrlaX, "1024", 0, 1023, ""},
        {kOrlaX, "4", 0, 3, ""},
        {kOrlaX, "1025", 2, -1, "Please input an integer between 4 and 1024."},
        {kVelaC, "257", 2, -1, "Please input an integer between 4 and 256."},
        {kVelaC, "3", 2, -1, "Please input an integer between 4 and 256."},
        {kOrlaX, "12x", 2, -1, "must be an integer"},
        {kOrlaXn, "64", 2, -1, "have no interpolation setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        simulator_.stop();
        for (int port = 1; port <= 255; ++port) {
            ClosePort(port);
        }
        sim::Simulator fresh(directory_.Path() / ("links" + c.level));
        fresh.addPort(testing_support::Electronics(kCom, c.model));
        fresh.start();
        setenv("BVCMDS_PORTS", fresh.portsValue().c_str(), 1);
        const std::int32_t before = Settings().first;
        const Outcome outcome = Run("set interpolation " + c.level);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(Settings().first, c.depthAfter < 0 ? before : c.depthAfter);
    }
}

TEST_F(KorvalinctlTest, SetFrequencyBySettingNumberWritesTheModelsCode) {
    Electronics(kOrlaX);
    // Setting 7 of the eight-step list is register code 0.
    const Outcome outcome = Run("set frequency 7");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("Frequency: 6.25 MHz\nSetting: 7\nRegister code: 0\n"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(Settings().second, 0);
    const Outcome get = Run("get frequency --json");
    EXPECT_EQ(get.out, "{\"frequency\":\"6.25 MHz\",\"setting\":7,\"register_code\":0}\n");
    const Outcome beyond = Run("set frequency 9");
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.err,
              "korvalinctl: The Orla-x electronics offer settings 1 to 8, not \"9\".\n");
}

TEST_F(KorvalinctlTest, SetIndexModeByName) {
    Electronics(kOrlaXn);
    // The fifth index mode is register code 6.
    const Outcome outcome = Run("set frequency subtract-clear-all --json");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("\"index_mode\":\"subtract, clear FC all\",\"setting\":5"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(Settings().second, 6);
}

TEST_F(KorvalinctlTest, ZeroClearsThePositionCounter) {
    sim::Port& port = Add(testing_support::Electronics(kCom, kOrlaX));
    sim::Motion motion;
    motion.start = 250.0;  // signal periods from the counter's zero
    port.setMotion(motion);
    Start();
    const Outcome before = Run("status --json");
    EXPECT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(before.out.find("\"position\":0,"), std::string::npos) << before.out;
    const Outcome zero = Run("zero");
    EXPECT_EQ(zero.status, 0) << zero.err;
    const Outcome after = Run("status --json");
    EXPECT_NE(after.out.find("\"position\":0,"), std::string::npos) << after.out;
    EXPECT_NE(after.out.find("\"red_alarm\":false"), std::string::npos) << after.out;
}

TEST_F(KorvalinctlTest, NothingToTalkToIsExitStatusThree) {
    Add(NotElectronics(1, sim::DeviceKind::Silent));
    Start();
    const Outcome silent = Run("--port 1 info");
    EXPECT_EQ(silent.status, 3);
    EXPECT_EQ(Lines(silent.err).size(), 1u) << silent.err;
    EXPECT_NE(silent.err.find("No electronics found on COM1"), std::string::npos) << silent.err;
    const Outcome missing = Run("--device " + (directory_.Path() / "nothing").string() + " info");
    EXPECT_EQ(missing.status, 3);
    EXPECT_NE(missing.err.find("the device does not exist"), std::string::npos) << missing.err;
    EXPECT_TRUE(missing.out.empty());
}

TEST_F(KorvalinctlTest, DeviceNamesTheSerialDeviceDirectly) {
    sim::Port& port = Electronics();
    unsetenv("BVCMDS_PORTS");
    const Outcome outcome = Run("--device " + port.path().string() + " get interpolation");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out.rfind("Interpolation: ", 0), 0u) << outcome.out;
}

// The engineering display's twenty values in its order, hexadecimal at its widths; the JSON
// keys follow the labels.
TEST_F(KorvalinctlTest, RegistersPrintsTheEngineeringValuesOnce) {
    Electronics();
    const Outcome text = Run("--port 3 registers");
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 20u) << text.out;
    EXPECT_EQ(lines[0].rfind("Status Reg: ", 0), 0u);
    EXPECT_EQ(lines[1], "Version: 0225");
    EXPECT_EQ(lines[7], "Interp Depth: 03FF");
    EXPECT_EQ(lines[14], "MSP Version: 0103");
    EXPECT_EQ(lines[15], "Power On Time: 000004D2");
    EXPECT_EQ(lines[16], "Power On Cycles: 00000057");
    EXPECT_EQ(lines[19].rfind("Negative Index Window Edge: ", 0), 0u);
    const Outcome json = Run("--port 3 registers --json");
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out.rfind("{\"status_reg\":\"", 0), 0u) << json.out;
    EXPECT_NE(json.out.find("\"version\":\"0225\",\"x_a_d\":\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"power_on_cycles\":\"00000057\""), std::string::npos);
    EXPECT_NE(json.out.find("\"negative_index_window_edge\":\""), std::string::npos);
}

TEST_F(KorvalinctlTest, BadUsageIsExitStatusTwoWithOneSentence) {
    const std::vector<std::string> cases{
        "",
        "frobnicate",
        "--port 0 info",
        "--port x info",
        "--bogus",
        "get",
        "get speed",
        "set interpolation",
        "info x",
        "registers 1",
        "stream lissajous --seconds 0",
        "--seconds 2 info",
        "stream",
        "--device a=b info",
        "--port 3 --device /dev/null info",
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(Lines(outcome.err).size(), 1u) << outcome.err;
        EXPECT_EQ(outcome.err.rfind("korvalinctl: ", 0), 0u);
        EXPECT_TRUE(outcome.out.empty());
    }
}

TEST_F(KorvalinctlTest, HelpForTheProgramAndEachSubcommand) {
    const Outcome program = Run("--help");
    EXPECT_EQ(program.status, 0);
    EXPECT_NE(program.out.find("Usage: korvalinctl [OPTIONS] SUBCOMMAND"), std::string::npos);
    const Outcome set = Run("set --help");
    EXPECT_EQ(set.status, 0);
    EXPECT_EQ(
        set.out.rfind("Usage: korvalinctl [OPTIONS] set interpolation N | frequency SETTING", 0),
        0u)
        << set.out;
}

// The CSV has the data files' columns; every line holds as many numbers as the header names.
TEST_F(KorvalinctlTest, StreamWritesTheDataFilesColumnsAsCsv) {
    sim::Port& port = Add(testing_support::Electronics(kCom, kOrlaX));
    sim::Motion motion;
    motion.kind = sim::MotionKind::Sweep;
    motion.span = 40.0;
    motion.periodSeconds = 2.0;
    port.setMotion(motion);
    Start();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"lissajous", "xAD,yAD,Mag,Angle,Time"},
        {"strength", "Pos,xAD,yAD,Time"},
        {"position", "Pos,Vel,Time"},
    };
    for (const auto& [stream, header] : cases) {
        SCOPED_TRACE(stream);
        const Outcome outcome = Run("stream " + stream + " --seconds 1");
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        const std::vector<std::string> lines = Lines(outcome.out);
        ASSERT_GT(lines.size(), 2u);
        EXPECT_EQ(lines.front(), header);
        const auto columns = std::count(header.begin(), header.end(), ',') + 1;
        for (std::size_t i = 1; i < lines.size(); ++i) {
            ASSERT_EQ(std::count(lines[i].begin(), lines[i].end(), ',') + 1, columns) << lines[i];
            std::istringstream fields(lines[i]);
            for (std::string field; std::getline(fields, field, ',');) {
                ASSERT_TRUE(ParseReal(field).has_value()) << lines[i];
            }
        }
    }
}

// The line hangs up under a running stream: the samples so far are out, then exit status 4.
TEST_F(KorvalinctlTest, HangUpDuringAStreamIsExitStatusFour) {
    sim::Port& port = Electronics();
    const std::string command =
        std::string(KORVALINCTL_PROGRAM) + " stream position --seconds 20 2>/dev/null";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    char line[256];
    int lines = 0;
    while (lines < 20 && fgets(line, sizeof line, child) != nullptr) {
        ++lines;
    }
    port.hangUp();
    while (fgets(line, sizeof line, child) != nullptr) {
        ++lines;
    }
    const int status = pclose(child);
    EXPECT_GE(lines, 20);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);
}

}  // namespace
}  // namespace korvalin::testing_support
