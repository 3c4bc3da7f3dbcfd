// The chosen port: its file, the check of a typed device path, and how it reaches the library's
// port map.
#include "core/electronics/port_choice.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

#include "core/electronics/chosen_port_map.h"
#include "temp_directory.h"

namespace korvalin {
namespace {

using testing_support::TempDirectory;

struct ParseCase {
    const char* text;
    const char* device;  // the choice read; "" for automatic
    bool usable;
};

class PortChoiceFile : public testing::TestWithParam<ParseCase> {};

TEST_P(PortChoiceFile, ReadsTheChoiceOrSaysWhyNot) {
    const ParseCase& c = GetParam();
    const ParsedPortChoice parsed = ParsePortChoice(c.text);
    EXPECT_EQ(parsed.choice.device, c.device);
    EXPECT_EQ(parsed.problem.empty(), c.usable) << parsed.problem;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PortChoiceFile,
    testing::Values(ParseCase{"port=automatic\r\n", "", true},
                    ParseCase{"port=/dev/ttyUSB0\r\n", "/dev/ttyUSB0", true},
                    ParseCase{"port=/dev/serial/by-id/usb-A b\n", "/dev/serial/by-id/usb-A b",
                              true},
                    ParseCase{"  port= /dev/ttyS1 \rsecond line\r", "/dev/ttyS1", true},
                    ParseCase{"port=automatic", "", true},
                    // Unusable: automatic search, with a reason.
                    ParseCase{"", "", false}, ParseCase{"\r\n", "", false},
                    ParseCase{"device=/dev/ttyS0\r\n", "", false},
                    ParseCase{"port=\r\n", "", false}, ParseCase{"port=ttyUSB0\r\n", "", false},
                    ParseCase{"port=/dev/a;2=/dev/b\r\n", "", false},
                    ParseCase{"port=Automatic\r\n", "", false}));

TEST(PortChoiceFile, WritesOneLineThatReadsBack) {
    EXPECT_EQ(PortChoiceFileText({}), "port=automatic\r\n");
    EXPECT_EQ(PortChoiceFileText({"/dev/ttyACM0"}), "port=/dev/ttyACM0\r\n");
    for (const PortChoice& choice : {PortChoice{}, PortChoice{"/dev/serial/by-id/usb-x-port0"}}) {
        const ParsedPortChoice back = ParsePortChoice(PortChoiceFileText(choice));
        EXPECT_EQ(back.choice, choice);
        EXPECT_TRUE(back.problem.empty());
    }
}

TEST(PortChoiceFile, SavedInTheSettingsDirectoryAndLoadedAgain) {
    TempDirectory temp;
    const std::filesystem::path directory = temp.Path() / "not" / "yet";
    EXPECT_EQ(LoadPortChoice(directory).choice, PortChoice{});  // no file: automatic
    EXPECT_TRUE(LoadPortChoice(directory).problem.empty());

    ASSERT_TRUE(SavePortChoice(directory, {"/dev/ttyUSB3"}));
    EXPECT_EQ(TempDirectory::Entries(directory), std::vector<std::string>{"port.ini"});
    EXPECT_EQ(LoadPortChoice(directory).choice, PortChoice{"/dev/ttyUSB3"});
    ASSERT_TRUE(SavePortChoice(directory, {}));
    EXPECT_TRUE(LoadPortChoice(directory).choice.Automatic());

    EXPECT_FALSE(SavePortChoice({}, {"/dev/ttyUSB3"}));  // no settings directory at all
    EXPECT_TRUE(LoadPortChoice({}).choice.Automatic());
}

TEST(PortChoiceFile, AFileThatCannotBeUsedGivesAutomaticSearchAndItsReason) {
    TempDirectory temp;
    {
        std::ofstream file(temp.Path() / "port.ini", std::ios::binary);
        file << std::string(kMaxPortChoiceFileBytes + 1, 'x');
    }
    ParsedPortChoice loaded = LoadPortChoice(temp.Path());
    EXPECT_TRUE(loaded.choice.Automatic());
    EXPECT_FALSE(loaded.problem.empty());

    std::filesystem::remove(temp.Path() / "port.ini");
    std::filesystem::create_directory(temp.Path() / "port.ini");
    loaded = LoadPortChoice(temp.Path());
    EXPECT_TRUE(loaded.choice.Automatic());
    EXPECT_FALSE(loaded.problem.empty());
}

TEST(ChosenDeviceProblem, RefusesWhatIsNoCharacterDevice) {
    TempDirectory temp;
    const std::string file = (temp.Path() / "plain").string();
    std::ofstream(file) << "x";
    struct Case {
        std::string path;
        std::string problem;  // "" when usable
    };
    const Case cases[] = {
        {"/dev/null", ""},  // a character device, as every tty is
        {"", "Enter the path of the serial device, or choose the automatic search."},
        {"ttyUSB0", "\"ttyUSB0\" is not a full path: it must start with /."},
        {"/dev/a;2=/dev/b",
         "\"/dev/a;2=/dev/b\" cannot be used: a device path must not contain ';'."},
        {temp.Path().string() + "/gone", temp.Path().string() + "/gone does not exist."},
        {file + "/below", file + "/below does not exist."},
        {file, file + " is not a character device, as serial ports are."},
        {temp.Path().string(),
         temp.Path().string() + " is not a character device, as serial ports are."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChosenDeviceProblem(c.path).value_or(""), c.problem) << c.path;
    }
}

// The environment variable the library reads, put back as each test found it.
class ChosenPortMapTest : public testing::Test {
  protected:
    void SetUp() override {
        if (const char* value = getenv(kPortMapVariable)) {
            saved_ = value;
        }
        unsetenv(kPortMapVariable);
    }
    void TearDown() override {
        if (saved_) {
            setenv(kPortMapVariable, saved_->c_str(), 1);
        } else {
            unsetenv(kPortMapVariable);
        }
    }
    static std::optional<std::string> Variable() {
        const char* value = getenv(kPortMapVariable);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }

    std::optional<std::string> saved_;
};

TEST_F(ChosenPortMapTest, AChosenDeviceIsTheOnlyPortAndAutomaticGivesTheMachineBack) {
    ChosenPortMap map;
    EXPECT_FALSE(map.Apply({}));  // automatic from the start: nothing to change
    EXPECT_EQ(Variable(), std::nullopt);

    EXPECT_TRUE(map.Apply({"/dev/ttyUSB1"}));
    EXPECT_EQ(Variable(), "1=/dev/ttyUSB1");
    EXPECT_EQ(map.OutsideMap(), std::nullopt);  // the program's own map never wins over it
    EXPECT_FALSE(map.Apply({"/dev/ttyUSB1"}));  // the same again changes nothing
    EXPECT_TRUE(map.Apply({"/dev/ttyACM0"}));
    EXPECT_EQ(Variable(), "1=/dev/ttyACM0");

    EXPECT_TRUE(map.Apply({}));
    EXPECT_EQ(Variable(), std::nullopt);
    EXPECT_FALSE(map.Apply({}));
}

TEST_F(ChosenPortMapTest, AMapSetFromOutsideWinsAndStays) {
    setenv(kPortMapVariable, "3=/dev/ttyUSB0", 1);
    ChosenPortMap map;
    EXPECT_EQ(map.OutsideMap(), "3=/dev/ttyUSB0");
    EXPECT_FALSE(map.Apply({"/dev/ttyACM0"}));
    EXPECT_EQ(Variable(), "3=/dev/ttyUSB0");
    EXPECT_FALSE(map.Apply({}));
    EXPECT_EQ(Variable(), "3=/dev/ttyUSB0");
}

// Where the outside map stands for the machine's devices (the simulator's ports in the window
// tests), a choice narrows it to one device and automatic search gives it back whole.
TEST_F(ChosenPortMapTest, AnOutsideMapThatDoesNotWinIsGivenBackForAutomaticSearch) {
    setenv(kPortMapVariable, "1=/tmp/com1;2=/tmp/com2", 1);
    ChosenPortMap map(false);
    EXPECT_EQ(map.OutsideMap(), std::nullopt);
    EXPECT_TRUE(map.Apply({"/tmp/com2"}));
    EXPECT_EQ(Variable(), "1=/tmp/com2");
    EXPECT_TRUE(map.Apply({"/tmp/com1"}));
    EXPECT_TRUE(map.Apply({}));
    EXPECT_EQ(Variable(), "1=/tmp/com1;2=/tmp/com2");
}

TEST_F(ChosenPortMapTest, GoingAwayGivesTheVariableBack) {
    setenv(kPortMapVariable, "1=/tmp/com1;2=/tmp/com2", 1);
    {
        ChosenPortMap map(false);
        map.Apply({"/tmp/com2"});
    }
    EXPECT_EQ(Variable(), "1=/tmp/com1;2=/tmp/com2");
    unsetenv(kPortMapVariable);
    {
        ChosenPortMap map;
        map.Apply({"/dev/ttyUSB0"});
    }
    EXPECT_EQ(Variable(), std::nullopt);
}

}  // namespace
}  // namespace korvalin
