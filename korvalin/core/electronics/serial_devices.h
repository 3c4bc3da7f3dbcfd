#pragma once
// The machine's serial devices as the port dialog offers them: every terminal the kernel ties to
// hardware, with the stable name udev gives it (/dev/serial/by-id/...) and, for a USB adapter,
// the maker and model its USB device reports. Read from sysfs and /dev only.

#include <filesystem>
#include <string>
#include <vector>

namespace korvalin {

struct SerialDevice {
    std::string path;        // "/dev/ttyUSB0"
    std::string stableName;  // "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A5XK3RJT-if00-port0"
    std::string vendor;      // "FTDI"; empty when unknown
    std::string model;       // "FT232R USB UART"; empty when unknown

    // The name to keep for the device: the stable one where udev made one.
    const std::string& Name() const { return stableName.empty() ? path : stableName; }
    bool operator==(const SerialDevice&) const = default;
};

struct SystemFolders {
    std::filesystem::path dev = "/dev";
    std::filesystem::path sys = "/sys";
};

// Terminals with a device behind them in <sys>/class/tty that exist in <dev>, without the
// legacy UART ports the kernel keeps for hardware that is not there (their type reads 0).
// Devices with a stable name come first; within each group in natural order (ttyS2 before
// ttyS10).
std::vector<SerialDevice> FindSerialDevices(const SystemFolders& folders = {});

// "/dev/serial/by-id/usb-FTDI_...-port0  FTDI FT232R USB UART  (ttyUSB0)", one line for a list.
std::string SerialDeviceText(const SerialDevice& device);

}  // namespace korvalin
