#pragma once
// The chosen port reaches the library the way every port map does, through BVCMDS_PORTS: a
// chosen device becomes "1=<device>", COM1 and the only port. Automatic search gives the
// variable back as it was before the program set it (unset, normally: the machine's own serial
// devices). A BVCMDS_PORTS set from outside wins: the choice is then left unused.
//
// Main thread only, and only while no worker may open a port: the library reads the variable
// when it opens one.

#include <optional>
#include <string>

#include "core/electronics/port_choice.h"

namespace korvalin {

inline constexpr const char* kPortMapVariable = "BVCMDS_PORTS";

// "1=/dev/ttyUSB0"
std::string ChosenPortMapValue(const std::string& device);

class ChosenPortMap {
  public:
    // `outsideMapWins`: a BVCMDS_PORTS this did not set is the user's and stands. Without it the
    // variable's value plays the machine's serial devices (the simulator's ports in tests).
    explicit ChosenPortMap(bool outsideMapWins = true) : outsideMapWins_(outsideMapWins) {}
    // Gives the variable back as it found it.
    ~ChosenPortMap();
    ChosenPortMap(const ChosenPortMap&) = delete;
    ChosenPortMap& operator=(const ChosenPortMap&) = delete;

    // BVCMDS_PORTS as set from outside when that wins over the choice; nothing otherwise.
    std::optional<std::string> OutsideMap() const;

    // Makes BVCMDS_PORTS fit `choice` for the next search. True when the ports a number leads to
    // changed, so that a port held open leads to the old device.
    bool Apply(const PortChoice& choice);

  private:
    bool outsideMapWins_;
    // What the variable held before this set it (nothing: unset), and what this set.
    std::optional<std::string> before_;
    std::optional<std::string> applied_;
};

}  // namespace korvalin
