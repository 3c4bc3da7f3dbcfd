/*
 * Pulses the ports as a chain in which Pulse closes the port of the step before, opens its own and
 * lets the pause call the next step.
 */
#include "commands/hardware_reset.h"

#include <array>
#include <chrono>

#include "bvcmds.h"
#include "platform/paused_call.h"

namespace korvalin {
namespace {

// The reset line of these ports is pulsed, whatever hangs on them.
constexpr std::array<int, 2> kResetPorts{1, 2};
constexpr std::chrono::milliseconds kHeldOpen{800};

}  // namespace

HardwareReset::HardwareReset(QObject& parent)
    : QObject(&parent), pause_(new PausedCall("HardwareResetPause", *this)) {}

HardwareReset::~HardwareReset() {
    Abort();
}

void HardwareReset::Start() {
    if (!Running()) {
        Pulse(0);
    }
}

void HardwareReset::Abort() {
    // Cancelled first, so that no waiting step can open the next port after the release.
    pause_->Cancel();
    ReleaseHeldPort();
}

void HardwareReset::Pulse(std::size_t step) {
    // Pulse(0) holds port 1, Pulse(1) closes it and holds port 2, Pulse(2) closes that and ends,
    // so Running is already false when Finished is told.
    ReleaseHeldPort();
    if (step == kResetPorts.size()) {
        emit Finished();
        return;
    }
    const int port = kResetPorts[step];
    OpenPort(port);
    SystemReset(port);
    heldPort_ = port;
    pause_->Start(kHeldOpen, [this, step] { Pulse(step + 1); });
}

void HardwareReset::ReleaseHeldPort() {
    if (heldPort_) {
        ClosePort(*heldPort_);
        heldPort_.reset();
    }
}

}  // namespace korvalin
