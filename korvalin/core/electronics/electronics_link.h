#pragma once
// One connection to the electronics on one COM port: the connection state, the settings last
// read, every setting command as a short sequence of library calls and the model
// identification. The data sets, plot settings and flags that go with the line live in the
// AcquisitionStore it is given, which the window and the threads share and which must outlive
// the link; AcquisitionControl hands the line to the acquisition threads.
//
// Implemented in electronics_link.cpp (construction, waits), electronics_link_commands.cpp (the
// commands on the line) and identify.cpp (identification).
//
// Operations that talk to the electronics run on the thread that owns the line (the main thread
// while no acquisition thread is busy). They stop at the first failed sync or negative library
// result and report failure; nothing is retried beyond the sync attempts.
//
// Deleting a link does not close its port; Disconnect does.

#include <cstdint>
#include <string>

#include "core/acquisition/acquisition_action.h"
#include "core/acquisition/acquisition_store.h"
#include "core/data_files/data_file_kind.h"
#include "core/electronics/port_outcome.h"
#include "core/electronics/settings_display.h"
#include "core/time/clock.h"

namespace korvalin {

class ElectronicsLink {
  public:
    // Opens nothing. The display receives the settings readouts; waits run on the clock.
    ElectronicsLink(AcquisitionStore& store, std::int32_t portNumber,
                    SettingsDisplay& display = NoSettingsDisplay(), Clock& clock = DefaultClock());
    ElectronicsLink(const ElectronicsLink&) = delete;
    ElectronicsLink& operator=(const ElectronicsLink&) = delete;

    // --- Identification -----------------------------------------------------------------
    // Opens the port if needed, finds the baud rate at which the electronics answer (38400
    // first, then 9600), checks the firmware, derives the model from the version word and
    // reads the settings. On the way to success it writes the found text and the type code.
    // On failure the port stays open for the caller to close.
    bool Identify(std::string& text, std::uint8_t& typeCode);
    // How far the last Identify got: why it failed, for the user told about every port tried.
    const IdentifyOutcome& LastIdentifyOutcome() const { return identifyOutcome_; }

    // --- Commands on the line -----------------------------------------------------------
    bool SyncCheck();
    // Reads interpolation and frequency/state, derives adaptiveEnabled and shows both
    // readouts. A failed read is stored as its negative result; adaptiveEnabled and the
    // readouts then stay as they were.
    bool ReadSettings();
    bool WriteInterpolation(std::int32_t depth);
    // The frequency or index-mode code, with the current adaptive switch in bit 4.
    bool WriteStateFreq(std::int32_t code);
    // Switches adaptive correction (even when the write then fails) and writes the low four
    // bits of the frequency/state value last read back with it.
    bool WriteAdaptiveCorrection(bool on);
    // A whole register word through the library's own synchronised write.
    bool WriteRawRegister(std::uint16_t word);
    // The frequency/state register as given (only the low byte reaches the electronics).
    bool WriteStateFreqRaw(std::int32_t value);
    bool SendCenterIndex();
    // Prepare, then zero; the second command is not sent when the first fails.
    bool SendZeroCounter();
    // Nothing at all when the sync fails; otherwise the reset and 800 ms for the electronics to
    // come back.
    void SendSoftwareReset();
    // Each value goes to its output as it arrives; false at the first failure.
    bool ReadInfo(std::int32_t& mspVersion, std::int32_t& version, std::int32_t& powerOnTime,
                  std::int32_t& powerOnCycles);
    // Ends any streaming mode the electronics may still be in and drops what they sent.
    bool StopStreaming();
    void Disconnect();

    void Wait(int milliseconds);

    // The data sets, plot settings and flags that go with the line.
    AcquisitionStore& Store() { return store_; }
    const AcquisitionStore& Store() const { return store_; }

    // --- Accessors ----------------------------------------------------------------------
    std::int32_t PortNumber() const { return portNumber_; }
    bool PortOpen() const { return portOpen_; }
    std::int32_t BaudRate() const { return baudRate_; }
    std::uint8_t TypeCode() const { return typeCode_; }
    std::int32_t InterpDepth() const { return interpDepth_; }
    std::int32_t StateFreq() const { return stateFreq_; }
    bool AdaptiveEnabled() const { return adaptiveEnabled_; }
    // The firmware version the identification read (ReadMSPVersion); 0 before one got that far.
    std::int32_t FirmwareVersion() const { return firmwareVersion_; }

  private:
    enum class RateOutcome { Identified, NextRate, Failed };
    // Writes into `reached` the step it got to at this rate.
    RateOutcome IdentifyAt(int baud, int timeoutMs, std::string& text, std::uint8_t& typeCode,
                           IdentifyOutcome& reached);

    std::int32_t portNumber_;
    SettingsDisplay& display_;
    Clock& clock_;

    bool portOpen_ = false;
    std::int32_t baudRate_ = 9600;
    std::uint8_t typeCode_ = 0;
    std::int32_t interpDepth_ = 0;
    std::int32_t stateFreq_ = 0;
    bool adaptiveEnabled_ = false;
    std::int32_t firmwareVersion_ = 0;
    IdentifyOutcome identifyOutcome_;

    AcquisitionStore& store_;
};

}  // namespace korvalin
