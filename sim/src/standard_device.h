// The standard electronics: register reads and writes, firmware version and power-on
// counters, software reset, point streaming, and the controller and potentiometer commands
// of the board they sit on.
#pragma once

#include <array>

#include "device.h"
#include "standard_registers.h"

namespace korvalin::sim {

class StandardDevice : public Device {
  public:
    explicit StandardDevice(Environment& environment);

    Answer answer(const Request& request, double t) override;
    void appendStreamUnit(double t, Bytes& out) override;
    void backFromSilence(double t) override;

  private:
    Answer readValue(const Request& request, std::uint64_t value) const;

    Environment& env_;
    StandardRegisters registers_;
    std::array<std::uint8_t, 4> epot_{0x80, 0x80, 0x80, 0x80};
};

}  // namespace korvalin::sim
