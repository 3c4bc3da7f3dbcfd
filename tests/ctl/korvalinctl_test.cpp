// korvalinctl run as a script runs it, against simulated electronics: what it prints, its exit
// status and what it changed on the electronics, read back through the library afterwards.

#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bvcmds.h"
#include "core/electronics/electronics_link.h"
#include "core/program_version.h"
#include "core/text/number_parse.h"
#include "ctl_report.h"
#include "ctl_texts.h"
#include "identify_for_set_up.h"
#include "korvalinctl_run.h"
#include "simulated_electronics.h"
#include "stream_samples.h"

namespace korvalin::testing_support {
namespace {

// The tests here describe simulated electronics to the fixture, start the simulator, launch
// korvalinctl through the shell and compare what comes back with literal text. The program and the
// library calls in this process reach the simulated ports independently of each other, so a
// setting written by one is confirmed by the other. Ports and their motion are set up before the
// simulator starts. Most tests are tables of cases run in order. Where cases share electronics,
// each one starts from what the previous one left there.
constexpr int kCom = 3;
constexpr int kSixStepCom = 4;
constexpr int kIndexModeCom = 5;
// The version word decides which model the simulated electronics present themselves as, and with
// it the settings list the program offers: eight frequencies for kOrlaX, six for kVelaC, index
// modes for kOrlaXn. The registers subcommand prints the same word, so kOrlaX appears there as
// 0225.
constexpr std::uint16_t kOrlaX = 0x0225;
constexpr std::uint16_t kVelaC = 0x0110;
constexpr std::uint16_t kOrlaXn = 0x03A0;

class KorvalinctlTest : public SimulatedElectronics {
  protected:
    // For tests with a single unit on COM3; it also starts the simulator, so further ports must be
    // added before this call. Inside the class its name hides the free function, which is why
    // calls to that one are written with testing_support:: in front. The returned port lets a test
    // take its path or hang it up.
    sim::Port& Electronics(std::uint16_t versionWord = kOrlaX) {
        sim::Port& port = Add(testing_support::Electronics(kCom, versionWord));
        Start();
        return port;
    }

    // Runs korvalinctl with `arguments` (words without quotes) and waits for it.
    Outcome Run(const std::string& arguments) {
        return RunKorvalinctl(directory_.Path(), arguments);
    }

    // One electronics of each settings list: eight-step on COM3, six-step on COM4, index mode
    // on COM5.
    void Models() {
        Add(testing_support::Electronics(kCom, kOrlaX));
        Add(testing_support::Electronics(kSixStepCom, kVelaC));
        Add(testing_support::Electronics(kIndexModeCom, kOrlaXn));
        Start();
    }

    // What the electronics hold now, read through the library as the program reads it.
    std::pair<std::int32_t, std::int32_t> Settings(int com = kCom) {
        // A new store and link for each call, so the values come from the electronics at that
        // moment and not from an earlier reading.
        AcquisitionStore store;
        ElectronicsLink link(store, com);
        std::string text;
        std::uint8_t type = 0;
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function
        // returning void. If identification fails, the test is marked as failed and still
        // continues with the values the link holds.
        EXPECT_TRUE(testing_support::IdentifyForSetUp(link, text, type));
        // The port is released before returning, since the next step is usually a korvalinctl
        // process that needs it. The getters below work on what identification has already read.
        link.Disconnect();
        // The first value is the depth register, one less than the interpolation level: level 1024
        // reads as 1023. The second is the low four bits of the state and frequency word, the
        // register code of the frequency or index mode; the mask drops the higher bits so they
        // cannot disturb the comparison.
        return {link.InterpDepth(), link.StateFreq() & 0xF};
    }
};

// COM1 gives no answer and COM2 belongs to other equipment, so the scan has to pass over both. An
// entry for either ahead of COM3 would break the start of the JSON list checked below.
TEST_F(KorvalinctlTest, ScanNamesTheElectronicsAmongOtherPorts) {
    Add(NotElectronics(1, sim::DeviceKind::Silent));
    Add(NotElectronics(2, sim::DeviceKind::OtherEquipment));
    Electronics();
    const Outcome text = Run("scan");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Found: Orla-x electronics found on COM3\n"), std::string::npos)
        << text.out;
    // A list of what was found, so that nothing found is the empty list.
    const Outcome json = Run("scan --json");
    EXPECT_EQ(json.status, 0);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // "starts with" and anything else is npos. The same form is used for prefixes throughout. The
    // fields after type_code are left open, and the end of the list is checked separately.
    EXPECT_EQ(json.out.rfind("[{\"found\":\"Orla-x electronics found on COM3\",\"port\":3,"
                             "\"model\":\"Orla-x\",\"type_code\":5,",
                             0),
              0u)
        << json.out;
    EXPECT_TRUE(json.out.ends_with("}]\n")) << json.out;
}

// The type is the information dialog's name of the model, the library version the number
// DLLVersion reports.
TEST_F(KorvalinctlTest, InfoReportsTheElectronicsAsTheInformationDialogDoes) {
    Models();
    struct Case {
        int com;
        std::string model;
        std::string type;
    };
    // The second row is the one that tells the two fields apart: its model and type are different
    // texts, while for Orla-x they are equal and a mix-up would go unseen.
    const std::vector<Case> cases{
        {kCom, "Orla-x", "Orla-x"},
        {kIndexModeCom, "OssaN (Orla-xn)", "Orla-xN"},
    };
    // The expected outputs below contain the literal 16. Stopping here when the library reports
    // another number shows the cause once instead of a mismatch in every case.
    ASSERT_EQ(DLLVersion(), 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        // Three electronics are attached, so each run names the port it means.
        const std::string port = "--port=" + std::to_string(c.com);
        const Outcome text = Run(port + " info");
        EXPECT_EQ(text.status, 0) << text.err;
        const std::vector<std::string> lines = Lines(text.out);
        // Fatal, because the lines are indexed up to 8 right after; with fewer lines those
        // accesses would be out of range.
        ASSERT_EQ(lines.size(), 9u) << text.out;
        EXPECT_EQ(lines[0], "Model: " + c.model);
        EXPECT_EQ(lines[1], "Type: " + c.type);
        EXPECT_EQ(lines[2], "Firmware version: 0103");
        EXPECT_EQ(lines[7], "Port: COM" + std::to_string(c.com));
        EXPECT_EQ(lines[8], "Library version: 16");
        const Outcome json = Run(port + " info --json");
        EXPECT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(json.out.rfind("{\"model\":\"" + c.model + "\",\"type\":\"" + c.type +
                                     "\",\"firmware_version\":\"0103\",\"version_word\":\"",
                                 0),
                  0u)
            << json.out;
        EXPECT_TRUE(json.out.ends_with(",\"library_version\":16}\n")) << json.out;
    }
}

// The range rules of the window's interpolation prompt, by model; a refused level changes
// nothing on the electronics.
TEST_F(KorvalinctlTest, SetInterpolationKeepsTheModelsRange) {
    struct Case {
        std::uint16_t model;
        std::string arguments;
        int status;
        std::int32_t depthAfter;  // -1: unchanged
        std::string message;
    };
    // The rows sit on and just outside the limits: 1024 and 4 are accepted on Orla-x and 1025 is
    // refused, while 257, well inside the Orla-x range, is refused on Vela-c. Index mode
    // electronics refuse even 64. Text that is not a number gets a different sentence from a
    // number out of range.
    const std::vector<Case> cases{
        {kOrlaX, "set interpolation 1024", 0, 1023, ""},
        {kOrlaX, "set interpolation 4", 0, 3, ""},
        {kOrlaX, "set interpolation 1025", 2, -1, "Please input an integer between 4 and 1024."},
        {kVelaC, "set interpolation 257", 2, -1, "Please input an integer between 4 and 256."},
        {kVelaC, "set interpolation 3", 2, -1, "Please input an integer between 4 and 256."},
        // A negative number is a value, not an option, with or without "--".
        {kOrlaX, "set interpolation -5", 2, -1, "Please input an integer between 4 and 1024."},
        {kOrlaX, "-- set interpolation -5", 2, -1, "Please input an integer between 4 and 1024."},
        {kOrlaX, "set interpolation -- 64", 0, 63, ""},
        {kOrlaX, "set interpolation 12x", 2, -1, "must be an integer"},
        {kOrlaX, "set interpolation -5x", 2, -1, "must be an integer"},
        {kOrlaXn, "set interpolation 64", 2, -1, "have no interpolation setting"},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        // Every case needs a different model on the same COM3, so the fixture's simulator gives
        // way to a new one per case. Closing the ports drops what the library in this process may
        // still hold open from the previous round; otherwise it could go on using a link to
        // electronics that are gone.
        simulator_.stop();
        for (int port = 1; port <= 255; ++port) {
            ClosePort(port);
        }
        // The round number gives each simulator its own directory: links1, links2 and so on. The
        // simulator lives until the end of the loop body, long enough for the program run and both
        // readings.
        sim::Simulator fresh(directory_.Path() / ("links" + std::to_string(++round)));
        fresh.addPort(testing_support::Electronics(kCom, c.model));
        fresh.start();
        // Must come after start and before the first reading: from here on both this process and
        // the korvalinctl it launches resolve COM3 to the new electronics. The last argument
        // replaces the value set for the previous case.
        setenv("BVCMDS_PORTS", fresh.portsValue().c_str(), 1);
        const std::int32_t before = Settings().first;
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        // An empty message is found in any text, so for the accepted rows this line demands
        // nothing; the status and the depth decide those.
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        // A refused level must leave the depth read before the run. An accepted one is stored less
        // one, so 64 gives 63.
        EXPECT_EQ(Settings().first, c.depthAfter < 0 ? before : c.depthAfter);
    }
}

// A setting number is a position in the list counted from 1, and the register code is what the
// electronics store. Setting 7 with code 0 keeps the two apart: writing the number itself would
// read back as 7.
TEST_F(KorvalinctlTest, SetFrequencyBySettingNumberWritesTheModelsCode) {
    Electronics(kOrlaX);
    // Setting 7 of the eight-step list is register code 0.
    const Outcome outcome = Run("set frequency 7");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.out.find("Frequency: 6.25 MHz\nSetting: 7\nRegister code: 0\n"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(Settings().second, 0);
    // A second process reads the setting back, so the value must come from the electronics and not
    // from anything the first run remembered.
    const Outcome get = Run("get frequency --json");
    EXPECT_EQ(get.out, "{\"frequency\":\"6.25 MHz\",\"setting\":7,\"register_code\":0}\n");
    // One past the end of the eight settings. The refusal has to name the whole list, so the
    // entire sentence is compared.
    const Outcome beyond = Run("set frequency 9");
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.err,
              "korvalinctl: The Orla-x electronics offer settings 1 to 8 (12.5 MHz, 4.167 MHz, "
              "1.8 MHz, 900 kHz, 450 kHz, 225 kHz, 6.25 MHz, 3.125 MHz), not \"9\"; korvalinctl "
              "frequencies lists them.\n");
}

// The names of the window's lists, in either case, and the items' whole texts; a name of
// another list, or none, changes nothing.
TEST_F(KorvalinctlTest, SetFrequencyByName) {
    Models();
    struct Case {
        int com;
        std::string value;  // quoted for the shell
        int status;
        std::int32_t codeAfter;  // -1: unchanged
        std::string message;
    };
    // The order matters for the refused rows, because the three electronics keep their settings
    // between cases. COM3 goes through codes 6, 1 and 0, and the four refusals after that must
    // leave 0; on COM4 "900 KHZ" sets 3, which the refused "12.5 MHz" must leave alone.
    const std::vector<Case> cases{
        {kCom, "'12.5 MHz'", 0, 6, ""},
        {kCom, "'3.125 mhz'", 0, 1, ""},
        {kCom, "'6.25 MHz  - 25.0 Million quad states/sec (setting 7)'", 0, 0, ""},
        {kSixStepCom, "'900 KHZ'", 0, 3, ""},
        {kSixStepCom, "'12.5 MHz'", 2, -1,
         "The Vela-c electronics offer settings 1 to 6 (7.2 MHz, 3.6 MHz, 1.8 MHz, 900 kHz, "
         "450 kHz, 225 kHz), not \"12.5 MHz\"; korvalinctl frequencies lists them."},
        {kIndexModeCom, "CLEAR-ALL", 0, 2, ""},
        {kIndexModeCom, "'No changes made to position word at index'", 0, 0, ""},
        {kIndexModeCom, "'900 kHz'", 2, -1, "(no-change, clear-first, clear-all, "},
        {kCom, "clear-all", 2, -1, "not \"clear-all\""},
        {kCom, "fast", 2, -1, "not \"fast\"; korvalinctl frequencies lists them."},
        {kCom, "0", 2, -1, "not \"0\""},
        {kCom, "-1", 2, -1, "not \"-1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Read anew for every case, since an earlier accepted case may have changed it.
        const std::int32_t before = Settings(c.com).second;
        const Outcome outcome =
            Run("--port " + std::to_string(c.com) + " set frequency " + c.value);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(Settings(c.com).second, c.codeAfter < 0 ? before : c.codeAfter);
    }
}

// The list that set frequency takes, for each kind of electronics, with the present setting
// marked; set frequency --list is the same.
TEST_F(KorvalinctlTest, FrequenciesListsTheWindowsListWithNames) {
    Models();
    struct Case {
        int com;
        std::string present;  // set first
        std::string heading;
        std::vector<std::string> items;  // some of the lines after the heading, by index
        std::size_t count;
        std::string json;  // the start of the JSON
    };
    const std::vector<Case> cases{
        {kCom,
         "7",
         "Maximum output frequencies of the Orla-x electronics (* the present one):",
         {"  1  12.5 MHz   12.5 MHz  - 50.0 Million quad states/sec (setting 1)",
          "* 7  6.25 MHz   6.25 MHz  - 25.0 Million quad states/sec (setting 7)"},
         8,
         "{\"model\":\"Orla-x\",\"kind\":\"frequency\",\"settings\":[{\"setting\":1,"
         "\"name\":\"12.5 MHz\",\"text\":\"12.5 MHz  - 50.0 Million quad states/sec (setting 1)\","
         "\"current\":false},"},
        {kSixStepCom,
         "1",
         "Maximum output frequencies of the Vela-c electronics (* the present one):",
         {"* 1  7.2 MHz  7.2 MHz   - 28.8 Million quad states/sec (setting 1)"},
         6,
         "{\"model\":\"Vela-c\",\"kind\":\"frequency\",\"settings\":[{\"setting\":1,"
         "\"name\":\"7.2 MHz\",\"text\":\"7.2 MHz   - 28.8 Million quad states/sec (setting 1)\","
         "\"current\":true},"},
        {kIndexModeCom,
         "clear-first",
         "Index modes of the OssaN (Orla-xn) electronics (* the present one):",
         {"  1  no-change             No changes made to position word at index",
          "* 2  clear-first           Clear fringe counter on 1st encounter with index"},
         5,
         "{\"model\":\"OssaN (Orla-xn)\",\"kind\":\"index_mode\",\"settings\":[{\"setting\":1,"
         "\"name\":\"no-change\",\"text\":\"No changes made to position word at index\","
         "\"current\":false},"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        const std::string port = "--port " + std::to_string(c.com);
        // Fatal, because the marker and the "current" fields checked below depend on this setting
        // having been taken.
        ASSERT_EQ(Run(port + " set frequency " + c.present).status, 0);
        const Outcome list = Run(port + " frequencies");
        EXPECT_EQ(list.status, 0) << list.err;
        const std::vector<std::string> lines = Lines(list.out);
        // One line more than the settings, for the heading.
        ASSERT_EQ(lines.size(), c.count + 1) << list.out;
        EXPECT_EQ(lines[0], c.heading);
        for (const std::string& item : c.items) {
            const std::size_t index = std::stoul(item.substr(2, 1));
            EXPECT_EQ(lines[index], item);
        }
        // Exactly one setting may be marked. The heading also contains an asterisk, but not as its
        // first character, so it is not counted.
        EXPECT_EQ(std::ranges::count_if(
                      lines, [](const std::string& line) { return line.starts_with("*"); }),
                  1);
        EXPECT_EQ(Run(port + " set frequency --list").out, list.out);
        const Outcome json = Run(port + " frequencies --json");
        EXPECT_EQ(json.status, 0) << json.err;
        EXPECT_EQ(json.out.rfind(c.json, 0), 0u) << json.out;
        EXPECT_TRUE(json.out.ends_with("}]}\n")) << json.out;
        EXPECT_EQ(Run(port + " set frequency --list --json").out, json.out);
    }
}

// The name typed on the command line is the short hyphenated one, while the report gives the
// mode's own text, "subtract, clear FC all". Setting 5 with code 6 shows that index modes too are
// translated and not written as typed.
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
    // A start away from zero makes the check meaningful: the first status must not show position
    // 0, so the zero seen later can only follow from the zero command.
    motion.start = 250.0;  // signal periods from the counter's zero
    port.setMotion(motion);
    Start();
    const Outcome before = Run("status --json");
    EXPECT_EQ(before.status, 0) << before.err;
    EXPECT_EQ(before.out.find("\"position\":0,"), std::string::npos) << before.out;
    const Outcome zero = Run("zero");
    EXPECT_EQ(zero.status, 0) << zero.err;
    const Outcome after = Run("status --json");
    // The comma after the 0 belongs to the pattern. It requires the value to be exactly 0, where
    // "0" alone would also match the beginning of a number such as 0.5.
    EXPECT_NE(after.out.find("\"position\":0,"), std::string::npos) << after.out;
    EXPECT_NE(after.out.find("\"red_alarm\":false"), std::string::npos) << after.out;
}

// Two different causes lead to the same status: a port that exists but does not answer, and a
// device path that is not there at all. The sentence on standard error is what tells them apart.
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
    // Without the variable, COM numbers no longer lead to the simulator, so the run can succeed
    // only by opening the given path itself.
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
    // Where a reading is not fixed by the simulation, only the label is checked; the others are
    // compared whole. 03FF is depth 1023, interpolation level 1024, and 000004D2 is 1234 written
    // with eight digits.
    EXPECT_EQ(lines[0].rfind("Status Reg: ", 0), 0u);
    EXPECT_EQ(lines[1], "Version: 0225");
    EXPECT_EQ(lines[7], "Interp Depth: 03FF");
    EXPECT_EQ(lines[14], "MSP Version: 0103");
    EXPECT_EQ(lines[15], "Power On Time: 000004D2");
    EXPECT_EQ(lines[16], "Power On Cycles: 00000057");
    EXPECT_EQ(lines[19].rfind("Negative Index Window Edge: ", 0), 0u);
    // Keys are the labels in lower case with underscores: "Power On Cycles" becomes
    // power_on_cycles. The values stay strings, which keeps their leading zeros.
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
        "--port 257 info",
        "--port= info",
        "--json=yes info",
        "--device= info",
        "get interpolation --list",
        "set interpolation --list",
        "frequencies 3",
        "info -5",
        "check now",
        "--profile limits.ini info",
        "stream position --report r.html",
        "check --report=",
        "check --profile",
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

// Help for an 80-column terminal, for the program and for each subcommand.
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
    std::vector<std::string> helps{"--help"};
    // The list comes from the program's own table of subcommands, so a new subcommand is covered
    // without a change here.
    for (const ctl::SubcommandHelp& help : ctl::Subcommands()) {
        helps.push_back(std::string(help.name) + " --help");
    }
    for (const std::string& arguments : helps) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_GT(Lines(outcome.out).size(), 2u);
        for (const std::string& line : Lines(outcome.out)) {
            // The size counts bytes, which equals terminal columns as long as the help is plain
            // ASCII.
            EXPECT_LE(line.size(), 80u) << line;
        }
    }
}

// --version and -V print the program's version and open no port, whatever else is given.
TEST_F(KorvalinctlTest, VersionPrintsTheProgramsVersionWithoutAnyPort) {
    // The silent port and the missing device would each end in status 3 if the program tried to
    // use them, so status 0 shows that the version is answered first.
    Add(NotElectronics(1, sim::DeviceKind::Silent));
    Start();
    const std::string version(program_version::kFileVersion);
    const std::string missing = (directory_.Path() / "nothing").string();
    const std::vector<std::pair<std::string, std::string>> cases{
        {"--version", "korvalinctl " + version + " (Korvalin Software)\n"},
        {"-V", "korvalinctl " + version + " (Korvalin Software)\n"},
        {"--port 1 info -V", "korvalinctl " + version + " (Korvalin Software)\n"},
        {"--device " + missing + " scan --version", "korvalinctl "},
        {"--version --json", "{\"program\":\"korvalinctl\",\"version\":\"" + version +
                                 "\",\"product\":\"Korvalin Software\"}\n"},
    };
    for (const auto& [arguments, start] : cases) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out.rfind(start, 0), 0u) << outcome.out;
        EXPECT_EQ(outcome.err, "");
    }
}

// With --json every way out prints JSON on standard output, the sentence still on standard
// error: the empty list for a scan that found nothing, an error object for every failure.
TEST_F(KorvalinctlTest, JsonOnEveryExitPath) {
    Add(NotElectronics(1, sim::DeviceKind::Silent));
    Add(testing_support::Electronics(kCom, kOrlaX));
    Start();
    const std::string missing = (directory_.Path() / "nothing").string();
    struct Case {
        std::string arguments;
        int status;
        std::string out;  // "": an error object of the sentence on standard error
    };
    const std::vector<Case> cases{
        {"--port 1 scan --json", 3, "[]\n"},
        {"--device " + missing + " scan --json", 3, "[]\n"},
        {"--port 1 info --json", 3, ""},
        {"--json --port 0 info", 2, ""},
        {"--port 0 info --json", 2, ""},
        {"--bogus --json", 2, ""},
        {"frobnicate --json", 2, ""},
        {"--json", 2, ""},
        {"--port 3 set interpolation 5000 --json", 2, ""},
        {"--port 3 set frequency fast --json", 2, ""},
        {"--port 3 stream position --seconds 1 --json --list", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome outcome = Run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        ASSERT_EQ(Lines(outcome.err).size(), 1u) << outcome.err;
        ASSERT_EQ(outcome.err.rfind("korvalinctl: ", 0), 0u) << outcome.err;
        const std::string sentence = outcome.err.substr(13, outcome.err.size() - 14);
        const std::string object =
            "{\"error\":" + JsonString(sentence) + ",\"exit\":" + std::to_string(c.status) + "}\n";
        EXPECT_EQ(outcome.out, c.out.empty() ? object : c.out);
    }
}

// The library's COM numbers go to 256, one beyond the search; --port=N and --device=PATH too.
TEST_F(KorvalinctlTest, PortsUpTo256AndOptionsWithTheirValueAttached) {
    sim::Port& last = Add(testing_support::Electronics(256, kOrlaX));
    Start();
    // The value may follow as a separate word or after an equals sign, and the option may stand
    // before or after the subcommand. Port 256 is named in full because a search would end before
    // it.
    const std::vector<std::string> cases{
        "--port 256 get interpolation",
        "--port=256 get interpolation",
        "get interpolation --device=" + last.path().string(),
    };
    for (const std::string& arguments : cases) {
        SCOPED_TRACE(arguments);
        const Outcome outcome = Run(arguments);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out.rfind("Interpolation: ", 0), 0u) << outcome.out;
    }
}

// The CSV has the data files' columns; every line holds as many numbers as the header names.
// JSON lines name the same columns in each object, without a header.
TEST_F(KorvalinctlTest, StreamWritesTheDataFilesColumnsAsCsvOrJsonLines) {
    sim::Port& port = Add(testing_support::Electronics(kCom, kOrlaX));
    sim::Motion motion;
    // A moving signal makes the samples vary. With a period of 2 seconds, the one-second stream
    // covers half a sweep.
    motion.kind = sim::MotionKind::Sweep;
    motion.span = 40.0;
    motion.periodSeconds = 2.0;
    port.setMotion(motion);
    Start();
    struct Case {
        std::string stream;
        std::string header;
        bool json;
    };
    const std::vector<Case> cases{
        {"lissajous", "xAD,yAD,Mag,Angle,Time", false},
        {"strength", "Pos,xAD,yAD,Time", false},
        {"position", "Pos,Vel,Time", false},
        {"lissajous", "xAD,yAD,Mag,Angle,Time", true},
        {"strength", "Pos,xAD,yAD,Time", true},
        {"position", "Pos,Vel,Time", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream + (c.json ? " as JSON lines" : " as CSV"));
        const Outcome outcome =
            Run("stream " + c.stream + " --seconds 1" + (c.json ? " --json" : ""));
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        std::vector<std::string> lines = Lines(outcome.out);
        // At least three lines, so that two samples remain after the CSV header is taken off.
        ASSERT_GT(lines.size(), 2u);
        // Only CSV has a header line. In JSON lines the first line is already a sample and must be
        // checked with the rest.
        if (!c.json) {
            EXPECT_EQ(lines.front(), c.header);
            lines.erase(lines.begin());
        }
        // The header text serves both formats: as the order of the numbers in CSV and as the
        // expected key names in JSON.
        const std::vector<std::string> columns = CsvColumns(c.header);
        for (const std::string& line : lines) {
            ASSERT_TRUE(StreamSample(line, columns, c.json).has_value()) << line;
        }
    }
}

// The line hangs up under a running stream: the samples so far are out, then exit status 4;
// with --json the failure is the last line, as an error object.
TEST_F(KorvalinctlTest, HangUpDuringAStreamIsExitStatusFour) {
    sim::Port& port = Electronics();
    for (const std::string options : {"", " --json"}) {
        SCOPED_TRACE(options);
        // The second round finds the port as the first one left it, hung up, and has to bring it
        // back before the program can open it.
        if (port.hungUp()) {
            port.comeBack();
        }
        // Run would wait for the program to finish, but the line has to fail in the middle of the
        // stream. A pipe allows reading while the program is still running; standard error is
        // discarded, since only standard output and the exit status matter here.
        const std::string command = std::string(KORVALINCTL_PROGRAM) +
                                    " stream position --seconds 20" + options + " 2>/dev/null";
        FILE* child = popen(command.c_str(), "r");
        ASSERT_NE(child, nullptr);
        char line[256];
        int lines = 0;
        // Twenty lines prove that the stream is under way before the line is cut. If the program
        // ends early, fgets returns null, the loop stops, and the count check below fails instead
        // of the test hanging.
        while (lines < 20 && fgets(line, sizeof line, child) != nullptr) {
            ++lines;
        }
        port.hangUp();
        std::string last;
        // Reads on to the end of the pipe. This collects samples already written before the
        // failure and keeps the last line for the check below. Closing the pipe earlier could end
        // the program by a broken pipe signal, and its own exit status would be lost.
        while (fgets(line, sizeof line, child) != nullptr) {
            ++lines;
            last = line;
        }
        const int status = pclose(child);
        // A lower bound, because the number of samples still on their way when the line is cut
        // differs from run to run.
        EXPECT_GE(lines, 20);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 4);
        if (!options.empty()) {
            EXPECT_EQ(last,
                      "{\"error\":\"Communication with the electronics failed while streaming.\","
                      "\"exit\":4}\n");
        }
    }
}

}  // namespace
}  // namespace korvalin::testing_support
