// The link's commands on the line: settings reads and writes, the general commands, the reset,
// the information read and the end of streaming.
#include <chrono>

#include "bvcmds.h"
#include "core/electronics/electronics_link.h"
#include "core/electronics/settings_readout.h"
#include "core/electronics/sync_check.h"

namespace korvalin {

namespace {

constexpr int kAdaptiveBit = 0x10;
constexpr int kFrequencyBits = 0x0F;

constexpr int kCentreIndexCommand = 20;
constexpr int kPrepareZeroCommand = 2;
constexpr int kZeroCommand = 4;

constexpr int kStandardRegisterFamily = 0;
// EndAsync sends 2n + 5 stop bytes; 10 gives the 25 that end any streaming mode.
constexpr int kStopStreamingWords = 10;
constexpr int kStopStreamingSettleMs = 20;
constexpr int kSoftwareResetRecoveryMs = 800;

// A library command preceded by a successful sync; true when it returned 0 or more.
template <typename Command>
bool Synced(int port, Command command) {
    return SyncCheck(port) && command(port) >= 0;
}

// A library read preceded by a successful sync; the result is stored whatever it is.
template <typename Read>
bool SyncedRead(int port, Read read, std::int32_t& into) {
    if (!SyncCheck(port)) {
        return false;
    }
    into = read(port);
    return into >= 0;
}

}  // namespace

bool ElectronicsLink::SyncCheck() {
    return korvalin::SyncCheck(portNumber_);
}

bool ElectronicsLink::ReadSettings() {
    if (!SyncedRead(portNumber_, ReadInterpDepth, interpDepth_) ||
        !SyncedRead(portNumber_, ReadStateFreqReg, stateFreq_)) {
        return false;
    }
    adaptiveEnabled_ = (stateFreq_ & kAdaptiveBit) != 0;
    ShowSettings(display_, interpDepth_, stateFreq_, typeCode_);
    return true;
}

bool ElectronicsLink::WriteInterpolation(std::int32_t depth) {
    return Synced(portNumber_, [depth](int port) { return WriteInterpReg(port, depth); });
}

bool ElectronicsLink::WriteStateFreq(std::int32_t code) {
    const std::int32_t value = adaptiveEnabled_ ? (code | kAdaptiveBit) : code;
    return WriteStateFreqRaw(value);
}

bool ElectronicsLink::WriteAdaptiveCorrection(bool on) {
    adaptiveEnabled_ = on;
    return WriteStateFreq(stateFreq_ & kFrequencyBits);
}

bool ElectronicsLink::WriteRawRegister(std::uint16_t word) {
    ClearRxBuffer(portNumber_);
    return SyncAndWrite(portNumber_, kStandardRegisterFamily, word) != 0;
}

bool ElectronicsLink::WriteStateFreqRaw(std::int32_t value) {
    return Synced(portNumber_, [value](int port) { return WriteStateFreqReg(port, value); });
}

bool ElectronicsLink::SendCenterIndex() {
    return Synced(portNumber_, [](int port) { return WriteGenReg(port, kCentreIndexCommand); });
}

bool ElectronicsLink::SendZeroCounter() {
    return Synced(portNumber_, [](int port) { return WriteGenReg(port, kPrepareZeroCommand); }) &&
           Synced(portNumber_, [](int port) { return WriteGenReg(port, kZeroCommand); });
}

void ElectronicsLink::SendSoftwareReset() {
    if (!SyncCheck()) {
        return;
    }
    SoftwareSystemReset(portNumber_);
    Wait(kSoftwareResetRecoveryMs);
}

bool ElectronicsLink::ReadInfo(std::int32_t& mspVersion, std::int32_t& version,
                               std::int32_t& powerOnTime, std::int32_t& powerOnCycles) {
    return SyncedRead(portNumber_, ReadMSPVersion, mspVersion) &&
           SyncedRead(portNumber_, ReadVersion, version) &&
           SyncedRead(portNumber_, ReadPowerOnTime, powerOnTime) &&
           SyncedRead(portNumber_, ReadPowerOnCycles, powerOnCycles);
}

bool ElectronicsLink::StopStreaming() {
    EndAsync(portNumber_, kStopStreamingWords);
    Wait(kStopStreamingSettleMs);
    ClearRxBuffer(portNumber_);
    return true;
}

void ElectronicsLink::Disconnect() {
    ClosePort(portNumber_);
    portOpen_ = false;
}

}  // namespace korvalin
