// The korvalin-sim tool as a user runs it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "core/program_version.h"

namespace {

struct ToolRun {
    int status;
    std::string output;
};

// Runs the tool to its end with the given arguments.
ToolRun runTool(const std::string& arguments) {
    // Appended piece by piece: GCC 12 warns of a copy past the end of a temporary string
    // (-Warray-bounds) for std::string(...) + " " + ... in the optimised build.
    std::string command = KORVALIN_SIM_TOOL;
    command.append(" ").append(arguments).append(" 2>&1");
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) {
        output += buffer;
    }
    const int status = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Tool, HelpDocumentsEveryOptionAndSetting) {
    const ToolRun run = runTool("--help");
    EXPECT_EQ(run.status, 0);
    for (const char* word :
         {"--dir",          "--ports-file", "--port",      "--version",  "baud",         "paced",
          "latency",        "motion",       "scale",       "noise",      "drop",         "corrupt",
          "wrong-checksum", "stray",        "slow",        "bad-points", "version-word", "hangup",
          "comeback",       "orla-xn",      "BVCMDS_PORTS"}) {
        EXPECT_NE(run.output.find(word), std::string::npos) << word;
    }
    // The tool's own defaults are the ones it names: paced, and the head sweeping.
    EXPECT_NE(run.output.find("character (on)"), std::string::npos);
    EXPECT_NE(run.output.find("(sweep:0:100:8)"), std::string::npos);
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
    }
}

// As a user's shell runs it, without a display: the version of the programs it ships with.
TEST(Tool, VersionIsPrintedWhereverItStands) {
    unsetenv("DISPLAY");
    unsetenv("QT_QPA_PLATFORM");
    // Appended piece by piece, as in runTool.
    std::string expected = "korvalin-sim ";
    expected.append(korvalin::program_version::kFileVersion)
        .append(" (Korvalin Software)\n")
        .append(korvalin::program_version::kLegalCopyright)
        .append("\n");
    for (const char* arguments : {"--version", "--port 3:orla-c --version"}) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 0) << arguments;
        EXPECT_EQ(run.output, expected) << arguments;
    }
}

// The version word is version-word on the command line; its old name, version, still takes a
// value where "=" follows it. A value out of range names the spelling given.
TEST(Tool, VersionWordOutOfRangeIsRefusedUnderBothNames) {
    const struct {
        const char* arguments;
        const char* error;
    } cases[] = {
        {"--version-word 0x10000", "bad value '0x10000' for version-word"},
        {"--port 3,version=0x10000", "bad value '0x10000' for version"},
        {"--port 3,version-word=-1", "bad value '-1' for version-word"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.error), std::string::npos) << c.arguments << ": " << run.output;
    }
}

TEST(Tool, BadArgumentsAreRefusedWithAHint) {
    for (const char* arguments : {"--port 0", "--port 3:nonesuch", "--baud 1234", "--frobnicate 1",
                                  "--port 3 --port 3", "--motion sweep:0:1"}) {
        const ToolRun run = runTool(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("--help"), std::string::npos) << arguments;
    }
}

TEST(Tool, ServesUntilTerminatedAndCleansUp) {
    const auto directory =
        std::filesystem::temp_directory_path() / ("korvalin-sim-tool-" + std::to_string(getpid()));
    const auto portsFile = directory / "ports";
    std::filesystem::create_directories(directory);
    int out[2];
    int in[2];
    ASSERT_EQ(pipe(out), 0);
    ASSERT_EQ(pipe(in), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        dup2(in[0], STDIN_FILENO);
        close(out[0]);
        close(in[1]);
        execl(KORVALIN_SIM_TOOL, KORVALIN_SIM_TOOL, "--dir", directory.c_str(), "--ports-file",
              portsFile.c_str(), "--port", "3:orla-x", "--port", "7:silent,baud=9600", "--port",
              "8,version=0x0213,paced=off", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(in[0]);
    const auto readLine = [&out] {
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line;
    };
    const auto control = [&](const std::string& line) {
        const std::string text = line + "\n";
        EXPECT_EQ(write(in[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        return readLine();
    };
    const std::string line = readLine();
    const std::string expected = "3=" + (directory / "com3").string() +
                                 ";7=" + (directory / "com7").string() +
                                 ";8=" + (directory / "com8").string();
    EXPECT_EQ(line, expected);
    // Then one line per port on standard error: paced at the line rate unless told otherwise,
    // and the version word under its old name taken.
    const std::string com3 = readLine();
    const std::string com7 = readLine();
    const std::string com8 = readLine();
    EXPECT_NE(com3.find("COM3 "), std::string::npos) << com3;
    EXPECT_NE(com3.find(", 38400 baud, paced"), std::string::npos) << com3;
    EXPECT_NE(com7.find(", 9600 baud, paced"), std::string::npos) << com7;
    EXPECT_NE(com8.find("version 0x0213"), std::string::npos) << com8;
    EXPECT_EQ(com8.find("paced"), std::string::npos) << com8;
    EXPECT_TRUE(std::filesystem::is_symlink(directory / "com3"));
    EXPECT_TRUE(std::filesystem::exists(directory / "com7"));  // the link leads to a terminal
    EXPECT_TRUE(std::filesystem::exists(portsFile));

    // Control lines while serving: a bad one is explained, hang-up and come-back move the link.
    EXPECT_NE(control("3 drop=2").find("bad value"), std::string::npos);
    EXPECT_NE(control("3 kind=silent").find("cannot change"), std::string::npos);
    EXPECT_EQ(control("3 slow=40 motion=constant:0:5"), "COM3 set");
    EXPECT_EQ(control("3 version=0x0220 version-word=0x0221"), "COM3 set");
    EXPECT_NE(control("3 version=0x10000").find("for version"), std::string::npos);
    EXPECT_EQ(control("3 hangup"), "COM3 hung up");
    EXPECT_TRUE(std::filesystem::is_symlink(directory / "com3"));
    EXPECT_FALSE(std::filesystem::exists(directory / "com3"));
    EXPECT_EQ(control("3 comeback"), "COM3 is back");
    EXPECT_TRUE(std::filesystem::exists(directory / "com3"));
    EXPECT_EQ(control("3 counters").rfind("COM3: syncs 0", 0), 0u);

    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    close(out[0]);
    close(in[1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(std::filesystem::exists(directory / "com3"));
    EXPECT_FALSE(std::filesystem::is_symlink(directory / "com7"));
    EXPECT_FALSE(std::filesystem::exists(portsFile));
    std::filesystem::remove_all(directory);
}

}  // namespace
