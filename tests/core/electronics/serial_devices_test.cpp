// The port dialog's list of serial devices, from a sysfs and a /dev laid out as the kernel and
// udev lay them out.
#include "core/electronics/serial_devices.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_directory.h"

namespace korvalin {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDirectory;

class FakeSystem : public testing::Test {
  protected:
    FakeSystem() : folders_{temp_.Path() / "dev", temp_.Path() / "sys"} {
        fs::create_directories(folders_.dev / "serial" / "by-id");
        fs::create_directories(folders_.sys / "class" / "tty");
    }

    static void Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // A terminal whose class entry leads to `deviceDir` (relative to sys/devices) through its
    // "device" link; without one it is a virtual terminal. Its /dev node is made too.
    void Terminal(const std::string& name, const std::string& deviceDir = "") {
        const fs::path node =
            folders_.sys / "devices" / (deviceDir.empty() ? "virtual" : deviceDir) / "tty" / name;
        fs::create_directories(node);
        fs::create_directory_symlink(node, folders_.sys / "class" / "tty" / name);
        if (!deviceDir.empty()) {
            fs::create_directory_symlink(folders_.sys / "devices" / deviceDir, node / "device");
        }
        Write(folders_.dev / name, "");
    }
    // A USB device directory with its vendor id and, when given, its names.
    void UsbDevice(const std::string& dir, const std::string& maker, const std::string& product) {
        Write(folders_.sys / "devices" / dir / "idVendor", "0403\n");
        if (!maker.empty()) {
            Write(folders_.sys / "devices" / dir / "manufacturer", maker + "\n");
        }
        if (!product.empty()) {
            Write(folders_.sys / "devices" / dir / "product", " " + product + " \n");
        }
    }
    void ById(const std::string& link, const std::string& name) {
        fs::create_symlink(fs::path("../..") / name, folders_.dev / "serial" / "by-id" / link);
    }

    TempDirectory temp_;
    SystemFolders folders_;
};

TEST_F(FakeSystem, ListsHardwareTerminalsWithTheirStableNamesAndMakers) {
    // A USB serial adapter: port, interface, device.
    UsbDevice("pci0/usb1/1-1", "FTDI", "FT232R USB UART");
    Terminal("ttyUSB0", "pci0/usb1/1-1/1-1:1.0/ttyUSB0");
    ById("usb-FTDI_FT232R_USB_UART_A5XK3RJT-if00-port0", "ttyUSB0");
    // A CDC modem whose USB device has no maker string.
    UsbDevice("pci0/usb1/1-2", "", "Encoder Link");
    Terminal("ttyACM0", "pci0/usb1/1-2/1-2:1.0");
    ById("usb-Encoder_Link_0001-if00", "ttyACM0");
    // Motherboard UARTs: one real, one the kernel keeps without hardware.
    Terminal("ttyS10", "platform/serial8250");
    Write(folders_.sys / "class" / "tty" / "ttyS10" / "type", "4\n");
    Terminal("ttyS2", "pnp0/00:01");
    Write(folders_.sys / "class" / "tty" / "ttyS2" / "type", "4\n");
    Terminal("ttyS3", "platform/serial8250");
    Write(folders_.sys / "class" / "tty" / "ttyS3" / "type", "0\n");
    // Virtual terminals and a terminal whose node is not in /dev.
    Terminal("tty1");
    Terminal("console");
    Terminal("ttyUSB9", "pci0/usb1/1-9/1-9:1.0/ttyUSB9");
    fs::remove(folders_.dev / "ttyUSB9");

    const std::string dev = folders_.dev.string();
    const std::vector<SerialDevice> expected{
        {dev + "/ttyACM0", dev + "/serial/by-id/usb-Encoder_Link_0001-if00", "", "Encoder Link"},
        {dev + "/ttyUSB0", dev + "/serial/by-id/usb-FTDI_FT232R_USB_UART_A5XK3RJT-if00-port0",
         "FTDI", "FT232R USB UART"},
        {dev + "/ttyS2", "", "", ""},
        {dev + "/ttyS10", "", "", ""},
    };
    EXPECT_EQ(FindSerialDevices(folders_), expected);
}

TEST_F(FakeSystem, NoFoldersNoDevices) {
    EXPECT_TRUE(FindSerialDevices({temp_.Path() / "none", temp_.Path() / "none"}).empty());
    EXPECT_TRUE(FindSerialDevices(folders_).empty());
}

TEST(SerialDeviceText, StableNameMakerAndKernelName) {
    EXPECT_EQ(SerialDeviceText({"/dev/ttyUSB0", "/dev/serial/by-id/usb-F-port0", "FTDI", "FT232R"}),
              "/dev/serial/by-id/usb-F-port0  FTDI FT232R  (ttyUSB0)");
    EXPECT_EQ(SerialDeviceText({"/dev/ttyACM0", "/dev/serial/by-id/usb-E", "", "Encoder Link"}),
              "/dev/serial/by-id/usb-E  Encoder Link  (ttyACM0)");
    EXPECT_EQ(SerialDeviceText({"/dev/ttyS0", "", "", ""}), "/dev/ttyS0");
}

}  // namespace
}  // namespace korvalin
