/*
 * Spawns the simulator with its standard error going to a log, polls a file for its port map and
 * ends it by signal. pid_ carries the state: above 0 while a child is still to be reaped, -1
 * otherwise. Both polling loops reap through Reaped, which clears pid_, so after WaitUntilServing
 * has found the child dead, Stop returns false.
 */
#include "simulator_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace korvalin::bench {
namespace {

// Readiness and exit are polled at this pace: the waits sleep in between, never spin.
constexpr auto kPollInterval = std::chrono::milliseconds(10);

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

}  // namespace

SimulatorProcess::SimulatorProcess(const std::filesystem::path& tool,
                                   const std::filesystem::path& directory,
                                   const std::vector<std::string>& arguments)
    : portsFile_(directory / "ports"), logFile_(directory / "simulator.log") {
    std::vector<std::string> words{tool.string(), "--dir", (directory / "links").string(),
                                   "--ports-file", portsFile_.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // argv points into the strings of words, so words must not change from here until the spawn.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // posix_spawn returns an error number; on failure pid_ stays -1 and Started reports false.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        pid_ = pid;
    }
    posix_spawn_file_actions_destroy(&actions);
}

SimulatorProcess::~SimulatorProcess() {
    Stop();
}

std::optional<std::string> SimulatorProcess::WaitUntilServing(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Started()) {
        // The simulator renames a finished file into place, so a line seen is a whole line.
        const std::string ports = FirstLine(portsFile_);
        if (ports.find('=') != std::string::npos) {
            return ports;
        }
        int status = 0;
        // A child that has ended is noticed at the next poll, not after the whole timeout. After a
        // timeout it keeps running until Stop.
        if (Reaped(status) || std::chrono::steady_clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return std::nullopt;
}

bool SimulatorProcess::Stop(std::chrono::milliseconds timeout) {
    // With pid_ at -1, kill would signal every process this one is permitted to signal.
    if (!Started()) {
        return false;
    }
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (!Reaped(status)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            // SIGKILL cannot be caught, so this wait can block without a deadline; it also reaps
            // the child.
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            return false;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    // A simulator that dies of the signal itself fails WIFEXITED; only an exit of its own with
    // code 0 counts as clean.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string SimulatorProcess::Log() const {
    std::ifstream in(logFile_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool SimulatorProcess::Reaped(int& status) {
    // With WNOHANG, waitpid returns 0 while the child still runs.
    if (!Started() || waitpid(pid_, &status, WNOHANG) != pid_) {
        return false;
    }
    // Once reaped, the number may go to another process, so it must not be signalled again.
    pid_ = -1;
    return true;
}

}  // namespace korvalin::bench
