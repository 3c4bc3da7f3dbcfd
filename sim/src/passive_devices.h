// Ports without our electronics: nothing attached, or equipment that talks but not our protocol.
#pragma once

#include "device.h"

namespace korvalin::sim {

class SilentDevice : public Device {
  public:
    bool answersSync() const override { return false; }
    Answer answer(const Request&, double) override { return Answer::none(); }
};

class OtherEquipment : public Device {
  public:
    bool speaksProtocol() const override { return false; }
    Answer answer(const Request&, double) override { return Answer::none(); }
    // A line-oriented instrument complaining about what it was sent.
    Bytes answerBurst(double) override {
        static constexpr char kComplaint[] = "\r\nERR 17 UNKNOWN COMMAND\r\n> ";
        return Bytes(kComplaint, kComplaint + sizeof(kComplaint) - 1);
    }
};

}  // namespace korvalin::sim
