// The korvalin-sim tool as a user runs it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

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
         {"--dir", "--ports-file", "--port", "baud", "paced", "latency", "motion", "scale", "noise",
          "drop", "corrupt", "wrong-checksum", "stray", "slow", "bad-points", "hangup", "comeback",
          "orla-xn", "BVCMDS_PORTS"}) {
        EXPECT_NE(run.output.find(word), std::string::npos) << word;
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
        dup2(in[0], STDIN_FILENO);
        close(out[0]);
        close(in[1]);
        execl(KORVALIN_SIM_TOOL, KORVALIN_SIM_TOOL, "--dir", directory.c_str(), "--ports-file",
              portsFile.c_str(), "--port", "3:orla-x", "--port", "7:silent,baud=9600",
              static_cast<char*>(nullptr));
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
    const std::string expected =
        "3=" + (directory / "com3").string() + ";7=" + (directory / "com7").string();
    EXPECT_EQ(line, expected);
    EXPECT_TRUE(std::filesystem::is_symlink(directory / "com3"));
    EXPECT_TRUE(std::filesystem::exists(directory / "com7"));  // the link leads to a terminal
    EXPECT_TRUE(std::filesystem::exists(portsFile));

    // Control lines while serving: a bad one is explained, hang-up and come-back move the link.
    EXPECT_NE(control("3 drop=2").find("bad value"), std::string::npos);
    EXPECT_NE(control("3 kind=silent").find("cannot change"), std::string::npos);
    EXPECT_EQ(control("3 slow=40 motion=constant:0:5"), "COM3 set");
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
