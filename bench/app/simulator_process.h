#pragma once
// korvalin-sim as a process of its own, so that its CPU and memory never count against the
// program under measurement. It learns its port map from the simulator's ports file.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace korvalin::bench {

class SimulatorProcess {
  public:
    // Starts `tool` with `arguments` plus --dir and --ports-file inside `directory`; the
    // simulator's messages go to a log file there.
    SimulatorProcess(const std::filesystem::path& tool, const std::filesystem::path& directory,
                     const std::vector<std::string>& arguments);
    // Stops it if still running.
    ~SimulatorProcess();
    SimulatorProcess(const SimulatorProcess&) = delete;
    SimulatorProcess& operator=(const SimulatorProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    // The BVCMDS_PORTS value once the simulator serves; nothing when it ended first or the
    // time ran out.
    std::optional<std::string> WaitUntilServing(std::chrono::milliseconds timeout);
    // SIGTERM, then waits; SIGKILL when it does not end in time. True when it ended cleanly.
    bool Stop(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // What the simulator wrote to its standard error.
    std::string Log() const;

  private:
    // True when the process has ended (and was reaped); its exit status goes to `status`.
    bool Reaped(int& status);

    pid_t pid_ = -1;
    std::filesystem::path portsFile_;
    std::filesystem::path logFile_;
};

}  // namespace korvalin::bench
