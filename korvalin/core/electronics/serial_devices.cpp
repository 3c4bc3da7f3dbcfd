#include "core/electronics/serial_devices.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <tuple>

#include "core/text/concat.h"

namespace korvalin {
namespace {

namespace fs = std::filesystem;

// From a terminal's device to its USB device: the port, the interface, the device.
constexpr int kUsbDeviceLevels = 4;
// serial_core's type of a port with no UART behind it.
constexpr std::string_view kNoUartType = "0";

// The first line of a small sysfs attribute, blanks trimmed; empty when it cannot be read.
std::string SysfsAttribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    if (!in || !std::getline(in, line)) {
        return {};
    }
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    line.erase(line.begin(), std::find_if_not(line.begin(), line.end(), blank));
    line.erase(std::find_if_not(line.rbegin(), line.rend(), blank).base(), line.end());
    return line;
}

// The USB device a terminal hangs on, by its vendor id file; empty when it has none.
fs::path UsbDeviceOf(const fs::path& device) {
    std::error_code error;
    fs::path at = fs::canonical(device, error);
    if (error) {
        return {};
    }
    for (int level = 0; level < kUsbDeviceLevels && at.has_relative_path(); ++level) {
        if (fs::exists(at / "idVendor", error)) {
            return at;
        }
        at = at.parent_path();
    }
    return {};
}

// Each /dev/serial/by-id link by the device it leads to.
std::vector<std::pair<fs::path, std::string>> StableNames(const fs::path& dev) {
    std::vector<std::pair<fs::path, std::string>> names;
    std::error_code error;
    for (const fs::directory_entry& link :
         fs::directory_iterator(dev / "serial" / "by-id", error)) {
        const fs::path target = fs::canonical(link.path(), error);
        if (!error) {
            names.emplace_back(target, link.path().string());
        }
    }
    std::sort(names.begin(), names.end(),
              [](const auto& a, const auto& b) { return a.second < b.second; });
    return names;
}

// "ttyS10" as ("ttyS", 10): numbers compare as numbers.
std::tuple<std::string, unsigned long, std::string> NaturalKey(const std::string& name) {
    std::size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0) {
        --digits;
    }
    const std::string number = name.substr(digits);
    // Nine digits at most: a longer run is no device number and sorts by its text.
    const unsigned long value = !number.empty() && number.size() < 10 ? std::stoul(number) : 0;
    return {name.substr(0, digits), value, name};
}

}  // namespace

std::vector<SerialDevice> FindSerialDevices(const SystemFolders& folders) {
    std::vector<SerialDevice> devices;
    const auto stable = StableNames(folders.dev);
    std::error_code error;
    for (const fs::directory_entry& tty :
         fs::directory_iterator(folders.sys / "class" / "tty", error)) {
        const std::string name = tty.path().filename().string();
        const fs::path path = folders.dev / name;
        std::error_code missing;
        if (!fs::exists(tty.path() / "device", missing) || !fs::exists(path, missing) ||
            SysfsAttribute(tty.path() / "type") == kNoUartType) {
            continue;
        }
        SerialDevice device{path.string(), {}, {}, {}};
        const fs::path target = fs::canonical(path, missing);
        for (const auto& [linked, link] : stable) {
            if (!missing && linked == target) {
                device.stableName = link;
                break;
            }
        }
        if (const fs::path usb = UsbDeviceOf(tty.path() / "device"); !usb.empty()) {
            device.vendor = SysfsAttribute(usb / "manufacturer");
            device.model = SysfsAttribute(usb / "product");
        }
        devices.push_back(std::move(device));
    }
    std::sort(devices.begin(), devices.end(), [](const SerialDevice& a, const SerialDevice& b) {
        const fs::path nameA = fs::path(a.path).filename();
        const fs::path nameB = fs::path(b.path).filename();
        return std::make_tuple(a.stableName.empty(), NaturalKey(nameA.string())) <
               std::make_tuple(b.stableName.empty(), NaturalKey(nameB.string()));
    });
    return devices;
}

std::string SerialDeviceText(const SerialDevice& device) {
    std::string text = device.Name();
    std::string maker = device.vendor;
    if (!device.model.empty()) {
        maker += maker.empty() ? device.model : " " + device.model;
    }
    if (!maker.empty()) {
        text += Concat({"  ", maker});
    }
    if (!device.stableName.empty()) {
        text += Concat({"  (", fs::path(device.path).filename().string(), ")"});
    }
    return text;
}

}  // namespace korvalin
