// The electronics simulator: devices served on pseudo-terminals, one thread per port.
//
//   korvalin::sim::Simulator sim("/tmp/korvalin-sim");
//   auto& port = sim.addPort({.com = 3});   // standard electronics on COM3
//   sim.start();
//   setenv("BVCMDS_PORTS", sim.portsValue().c_str(), 1);
//   ... the host opens COM3 ...
//   port.setFaults({.dropProbability = 0.5});
//   sim.stop();                             // also done by the destructor
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "korvalin_sim/config.h"
#include "korvalin_sim/counters.h"
#include "korvalin_sim/faults.h"

namespace korvalin::sim {

class PortServer;

// One simulated port. Every setter is safe to call while the port serves, from any thread, and
// takes effect at once.
class Port {
  public:
    ~Port();
    Port(const Port&) = delete;
    Port& operator=(const Port&) = delete;

    int com() const;
    // The stable path the host opens (a symlink to the current terminal).
    std::filesystem::path path() const;
    PortConfig config() const;

    void setIdentity(const Identity& identity);
    void setBaud(int baud);
    void setPacing(const Pacing& pacing);
    void setTimings(const Timings& timings);
    void setModel(const ModelConfig& model);  // a changed motion is anchored at this moment
    void setMotion(const Motion& motion);     // the head is at motion.start now
    void setSignal(const SignalShape& signal);
    // Where the read head is now, in signal periods.
    double headPosition() const;

    void setFaults(const Faults& faults);
    Faults faults() const;
    // Hears and says nothing for this long, from now (0 ends a silence early).
    void silenceFor(Milliseconds duration);
    // Closes the terminal under the host, as if the cable were pulled; the path leads nowhere.
    void hangUp();
    // A fresh terminal behind the same path, for a host that reopens the port.
    void comeBack();
    bool hungUp() const;

    Counters counters() const;
    void resetCounters();

  private:
    friend class Simulator;
    explicit Port(std::unique_ptr<PortServer> server);

    std::unique_ptr<PortServer> server_;
};

class Simulator {
  public:
    // Links are made as <linkDirectory>/com<N>.
    explicit Simulator(std::filesystem::path linkDirectory);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Adds a port; it starts serving at once when the simulator runs. Throws when the COM
    // number is taken or outside 1..256.
    Port& addPort(const PortConfig& config);
    // Opens every terminal and starts serving. Throws when a terminal cannot be made.
    void start();
    // Stops every port and removes the links. Safe to call more than once.
    void stop();
    bool running() const { return running_; }

    Port& port(int com);
    std::vector<Port*> ports();
    // The value of BVCMDS_PORTS that leads the host to these ports: "N=PATH;N=PATH".
    std::string portsValue() const;
    const std::filesystem::path& linkDirectory() const { return linkDirectory_; }

  private:
    std::filesystem::path linkDirectory_;
    std::vector<std::unique_ptr<Port>> ports_;
    bool running_ = false;
};

}  // namespace korvalin::sim
