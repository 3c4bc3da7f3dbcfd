/*
 * Keeps a set of simulated ports, one per COM number, and passes each call on a port to the
 * PortServer behind it. Settings are changed by handing the server a function that edits its
 * Environment, while faults, silence, connection and counters go to the server directly. The
 * simulator owns the ports and starts and stops their servers together; a port added while it is
 * running is started at once.
 */
#include "korvalin_sim/simulator.h"

#include <algorithm>
#include <stdexcept>

#include "port_server.h"

namespace korvalin::sim {

Port::Port(std::unique_ptr<PortServer> server) : server_(std::move(server)) {}
Port::~Port() = default;

int Port::com() const {
    return server_->com();
}
std::filesystem::path Port::path() const {
    return server_->link();
}
PortConfig Port::config() const {
    return server_->config();
}

void Port::setIdentity(const Identity& identity) {
    server_->change([&](Environment& env) { env.config.identity = identity; });
}

void Port::setBaud(int baud) {
    server_->change([&](Environment& env) { env.config.baud = baud; });
}

void Port::setPacing(const Pacing& pacing) {
    server_->change([&](Environment& env) { env.config.pacing = pacing; });
}

void Port::setTimings(const Timings& timings) {
    server_->change([&](Environment& env) { env.config.timings = timings; });
}

// The motion is compared before the new model overwrites it. It is anchored again only when it
// differs, so a change to the signal alone leaves the movement's anchor where it was.
void Port::setModel(const ModelConfig& model) {
    server_->change([&](Environment& env) {
        const bool moved = !(env.config.model.motion == model.motion);
        env.config.model = model;
        if (moved) {
            server_->anchorMotion();
        }
    });
}

// Unlike setModel, this anchors even when the same motion is set again.
void Port::setMotion(const Motion& motion) {
    server_->change([&](Environment& env) {
        env.config.model.motion = motion;
        server_->anchorMotion();
    });
}

void Port::setSignal(const SignalShape& signal) {
    server_->change([&](Environment& env) { env.config.model.signal = signal; });
}

double Port::headPosition() const {
    return server_->headPosition();
}

void Port::setFaults(const Faults& faults) {
    server_->setFaults(faults);
}
Faults Port::faults() const {
    return server_->faults();
}
void Port::silenceFor(Milliseconds duration) {
    server_->silenceFor(duration);
}
void Port::hangUp() {
    server_->setConnected(false);
}
void Port::comeBack() {
    server_->setConnected(true);
}
bool Port::hungUp() const {
    return !server_->connected();
}

Counters Port::counters() const {
    return server_->counters();
}
void Port::resetCounters() {
    server_->resetCounters();
}

Simulator::Simulator(std::filesystem::path linkDirectory)
    : linkDirectory_(std::move(linkDirectory)) {}

Simulator::~Simulator() {
    stop();
}

// Throws before anything is created when the number is out of range or already in use. The
// returned reference survives later additions, because the vector holds pointers and growing it
// does not move the ports.
Port& Simulator::addPort(const PortConfig& config) {
    constexpr int kHighestCom = 256;
    if (config.com < 1 || config.com > kHighestCom) {
        throw std::invalid_argument("COM number outside 1..256");
    }
    const bool taken = std::any_of(ports_.begin(), ports_.end(),
                                   [&](const auto& p) { return p->com() == config.com; });
    if (taken) {
        throw std::invalid_argument("COM" + std::to_string(config.com) + " is already simulated");
    }
    auto server =
        std::make_unique<PortServer>(config, linkDirectory_ / ("com" + std::to_string(config.com)));
    // Started before it joins the list, so a server that fails to start leaves no port behind.
    if (running_) {
        server->start();
    }
    ports_.push_back(std::unique_ptr<Port>(new Port(std::move(server))));
    return *ports_.back();
}

void Simulator::start() {
    if (running_) {
        return;
    }
    try {
        for (auto& port : ports_) {
            port->server_->start();
        }
    } catch (...) {
        // One failed start undoes the others. This also stops servers whose turn had not come, so
        // PortServer::stop has to accept one that was never started.
        stop();
        throw;
    }
    running_ = true;
}

// Does not look at running_ first: start() calls this after a failure, when the flag is still
// false but some servers may be up.
void Simulator::stop() {
    for (auto& port : ports_) {
        port->server_->stop();
    }
    running_ = false;
}

Port& Simulator::port(int com) {
    for (auto& port : ports_) {
        if (port->com() == com) {
            return *port;
        }
    }
    throw std::out_of_range("COM" + std::to_string(com) + " is not simulated");
}

// The pointers are borrowed; the simulator keeps ownership.
std::vector<Port*> Simulator::ports() {
    std::vector<Port*> all;
    for (auto& port : ports_) {
        all.push_back(port.get());
    }
    return all;
}

// Ports appear in the order they were added, as in "3=/tmp/sim/com3;7=/tmp/sim/com7". Without
// ports the text is empty.
std::string Simulator::portsValue() const {
    std::string value;
    for (const auto& port : ports_) {
        if (!value.empty()) {
            value += ';';
        }
        value += std::to_string(port->com()) + "=" + port->path().string();
    }
    return value;
}

}  // namespace korvalin::sim
