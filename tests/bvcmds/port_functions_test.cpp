// Opening, configuring, purging, raw reads and writes, and the device access checks.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "device_access.h"
#include "port_fixture.h"

namespace korvalin::testing_support {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// A scratch directory with a regular file and a sub-directory in it.
class ScratchDir {
  public:
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array and not a string literal.
    ScratchDir() {
        char pattern[] = "/tmp/bvcmds-test-XXXXXX";
        path_ = mkdtemp(pattern);
        fs::create_directory(path_ / "dir");
        // Opened only to create the file; the descriptor is closed again at once.
        close(open((path_ / "file").c_str(), O_CREAT | O_WRONLY, 0600));
    }
    ~ScratchDir() { fs::remove_all(path_); }
    std::string operator/(const char* name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

TEST(OpenPortFailure, EveryKindGivesMinusOneAndTheReason) {
    PtyDevice device;
    ScratchDir scratch;
    // The map is a list of number=path entries split by semicolons, and the blank before the 2
    // must not matter.
    mapPorts("1=" + scratch / "missing" + "; 2=" + scratch / "dir" + ";3=" + scratch / "file");
    struct Case {
        const char* name;
        int port;
        bvcmds::PortAccess access;
    };
    // Valid numbers run from 1 to 256, so 0 and 257 lie just outside. Ports 1 to 3 are mapped, but
    // to paths that are no terminal.
    const Case cases[] = {
        {"zero", 0, bvcmds::PortAccess::NotMapped},
        {"past 256", 257, bvcmds::PortAccess::NotMapped},
        {"not in the map", 4, bvcmds::PortAccess::NotMapped},
        {"missing path", 1, bvcmds::PortAccess::Missing},
        {"directory", 2, bvcmds::PortAccess::NotATerminal},
        {"regular file", 3, bvcmds::PortAccess::NotATerminal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OpenPort(c.port), -1);
        EXPECT_EQ(bvcmds::checkPortAccess(c.port), c.access);
        EXPECT_EQ(ClearRxBuffer(c.port), -1);  // the slot stayed not open
    }
}

TEST(OpenPortFailure, ADeviceHeldByAnotherOpenIsBusy) {
    PtyDevice device;
    device.mapAs(5);
    // A flock belongs to the open file description, not to the process, so a second open in this
    // same process is enough to stand for another program. Closing it below drops the lock and
    // makes the port available again.
    const int other = open(device.path().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(OpenPort(5), -1);
    EXPECT_EQ(bvcmds::checkPortAccess(5), bvcmds::PortAccess::Busy);
    close(other);
    EXPECT_EQ(bvcmds::checkPortAccess(5), bvcmds::PortAccess::Available);
    EXPECT_EQ(OpenPort(5), 0);
    ClosePort(5);
}

// The claim follows the device and not the port number: 8 is refused while 7 holds the same
// terminal, and opens as soon as 7 is closed.
TEST(OpenPortFailure, TwoNumbersForOneDeviceCannotBothOpen) {
    PtyDevice device;
    mapPorts("7=" + device.path() + ";8=" + device.path());
    EXPECT_EQ(OpenPort(7), 0);
    EXPECT_EQ(OpenPort(8), -1);
    EXPECT_EQ(ClosePort(7), 0);
    EXPECT_EQ(OpenPort(8), 0);
    ClosePort(8);
}

TEST(OpenPortFailure, ADeviceWithoutRightsIsPermissionDenied) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root opens a device whatever its mode";
    }
    PtyDevice device;
    device.mapAs(6);
    // Mode 0 takes the rights from the owner too, so the open fails although this user created the
    // terminal.
    ASSERT_EQ(chmod(device.path().c_str(), 0), 0);
    EXPECT_EQ(OpenPort(6), -1);
    EXPECT_EQ(bvcmds::checkPortAccess(6), bvcmds::PortAccess::PermissionDenied);
}

// Every errno an open can fail with, and the reason the user reads: this holds where the tests
// run as root too, which the device test above cannot provoke there.
TEST(OpenPortFailure, EachErrnoGivesItsReasonAndText) {
    struct Case {
        int error;
        bvcmds::PortAccess access;
        const char* text;
    };
    // Each row is checked twice, from errno to reason and from reason to text. EWOULDBLOCK is what
    // a non-blocking flock reports when another holder has the lock, hence Busy. Values without a
    // reason of their own, 0 among them, end as OtherError.
    const Case cases[] = {
        {EACCES, bvcmds::PortAccess::PermissionDenied,
         "permission denied (is the user in the dialout group?)"},
        {EPERM, bvcmds::PortAccess::PermissionDenied,
         "permission denied (is the user in the dialout group?)"},
        {ENOENT, bvcmds::PortAccess::Missing, "the device does not exist"},
        {ENODEV, bvcmds::PortAccess::Missing, "the device does not exist"},
        {ENXIO, bvcmds::PortAccess::Missing, "the device does not exist"},
        {EBUSY, bvcmds::PortAccess::Busy, "the device is in use by another program"},
        {EWOULDBLOCK, bvcmds::PortAccess::Busy, "the device is in use by another program"},
        {ENOTTY, bvcmds::PortAccess::NotATerminal, "the path is not a serial device"},
        {EISDIR, bvcmds::PortAccess::NotATerminal, "the path is not a serial device"},
        {EIO, bvcmds::PortAccess::OtherError, "the device cannot be opened"},
        {0, bvcmds::PortAccess::OtherError, "the device cannot be opened"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        EXPECT_EQ(bvcmds::accessFromErrno(c.error), c.access);
        EXPECT_STREQ(bvcmds::portAccessText(bvcmds::accessFromErrno(c.error)), c.text);
    }
}

// Opens are not counted: after two OpenPort calls a single ClosePort closes the port, as the -1
// from ClearRxBuffer shows. ClosePort also returns 0 for ports that are not open and for number 0,
// which is out of range, so callers may close without checking first.
TEST(OpenPortSuccess, HighestNumberOpensAndAnOpenPortStaysOpenUntilOneClose) {
    PtyDevice device;
    device.mapAs(256);
    EXPECT_EQ(OpenPort(256), 0);
    EXPECT_EQ(OpenPort(256), 0);  // already open: same handle, nothing else
    EXPECT_EQ(ClearRxBuffer(256), 0);
    EXPECT_EQ(ClosePort(256), 0);
    EXPECT_EQ(ClearRxBuffer(256), -1);
    EXPECT_EQ(ClosePort(256), 0);  // not open any more
    EXPECT_EQ(ClosePort(0), 0);
    EXPECT_EQ(ClosePort(12), 0);  // never opened
}

TEST(OpenPortSuccess, ClosingGivesUpTheExclusiveClaim) {
    PtyDevice device;  // keeps the terminal open, as a simulator does
    device.mapAs(4);
    // Starts at -1 so that a value the ioctl never wrote cannot be taken for either state.
    int exclusive = -1;
    ASSERT_EQ(OpenPort(4), 0);
    // The exclusive flag belongs to the terminal, not to one descriptor, so it outlives the close
    // for as long as anything else keeps the terminal open. ClosePort therefore has to clear it
    // itself.
    ASSERT_EQ(ioctl(device.slaveFd(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 1);
    ASSERT_EQ(ClosePort(4), 0);
    ASSERT_EQ(ioctl(device.slaveFd(), TIOCGEXCL, &exclusive), 0);
    EXPECT_EQ(exclusive, 0) << "a later opener without privileges would get EBUSY";
}

TEST(OpenPortSuccess, TheMapIsReadAtEveryOpen) {
    PtyDevice first;
    PtyDevice second;
    first.mapAs(3);
    ASSERT_EQ(OpenPort(3), 0);
    ASSERT_EQ(ConfigPort(3, 100, 38400), 0);
    ASSERT_EQ(ClosePort(3), 0);
    second.mapAs(3);
    ASSERT_EQ(OpenPort(3), 0);
    ASSERT_EQ(ConfigPort(3, 100, 38400), 0);
    // The bytes of the reset show which terminal port 3 leads to now: ten arrive at the second,
    // none at the first.
    EXPECT_EQ(SoftwareSystemReset(3), 0);
    EXPECT_EQ(second.drain().size(), 10u);
    EXPECT_TRUE(first.drain().empty());
    ClosePort(3);
}

TEST(Version, IsSixteen) {
    EXPECT_EQ(DLLVersion(), 16);
}

// The parameter is the baud rate. The fixture has already configured the port at 38400, so the
// test changes a line that is in use.
class ConfigTest : public OpenPortParamTest<int> {};

TEST_P(ConfigTest, SetsTheRawEightBitLineAndTheTimeouts) {
    const int baud = GetParam();
    ASSERT_EQ(ConfigPort(kPort, 50, baud), 0);
    ASSERT_EQ(ConfigPort(kPort, 50, baud), 0);  // twice in a row, as every sync does
    int timeout = 0, readBaud = 0;
    ASSERT_EQ(GetPortConfig(kPort, &timeout, &readBaud), 0);
    EXPECT_EQ(timeout, 50);
    EXPECT_EQ(readBaud, baud);

    // Line settings are shared by all descriptors of a terminal, so reading them through the slave
    // descriptor shows what the kernel holds and not what the library remembers.
    termios t{};
    ASSERT_EQ(tcgetattr(device.slaveFd(), &t), 0);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & (CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG), 0u);
    // Each of these would alter binary data on its way in: ISTRIP turns 0x80 into 0x00, ICRNL
    // turns 0x0D into 0x0A, and IXON swallows 0x11 and 0x13.
    EXPECT_EQ(t.c_iflag & (IXON | IXOFF | ICRNL | PARMRK | ISTRIP), 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);

    BvcTimeouts timeouts{};
    BvcLineSettings settings{};
    BvcPortProperties properties{};
    ASSERT_EQ(GetCompleteComConfig(kPort, &settings, &timeouts, &properties), 0);
    // The one time-out given to ConfigPort becomes the constant part for both reads and writes.
    // With the interval and the multipliers at 0, the limit stays 50 ms however many bytes are
    // asked for.
    EXPECT_EQ(timeouts.readIntervalTimeout, 0u);
    EXPECT_EQ(timeouts.readTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(timeouts.readTotalTimeoutConstant, 50u);
    EXPECT_EQ(timeouts.writeTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(timeouts.writeTotalTimeoutConstant, 50u);
    EXPECT_EQ(settings.dtrControl, static_cast<uint32_t>(BvcLineControlDisable));
    EXPECT_EQ(settings.rtsControl, static_cast<uint32_t>(BvcLineControlEnable));
    // A pseudo-terminal has no modem lines, although the DTR and RTS settings above are still
    // reported.
    EXPECT_EQ(properties.hasModemLines, 0u);
}

INSTANTIATE_TEST_SUITE_P(Bauds, ConfigTest, ::testing::Values(9600, 38400, 115200));

TEST_F(OpenPortTest, ConfigRefusesUnknownBaudAndNegativeTimeout) {
    EXPECT_EQ(ConfigPort(kPort, 100, 12345), -1);
    EXPECT_EQ(ConfigPort(kPort, 100, 0), -1);
    EXPECT_EQ(ConfigPort(kPort, -1, 38400), -1);
    int timeout = 0, baud = 0;
    EXPECT_EQ(GetPortConfig(kPort, nullptr, &baud), -1);
    // The refused calls must leave the earlier configuration in place, so the fixture's values
    // come back.
    ASSERT_EQ(GetPortConfig(kPort, &timeout, &baud), 0);
    EXPECT_EQ(timeout, kTimeoutMs);
    EXPECT_EQ(baud, 38400);
}

TEST_F(OpenPortTest, CompleteConfigForcesTheByteFormatAndKeepsTheRest) {
    BvcLineSettings settings{};
    settings.baudRate = 9600;
    // Seven data bits here and two stop bits below are requested in order to be overruled: they
    // read back as eight and one.
    settings.byteSize = 7;
    settings.parity = BvcParityNone;
    settings.stopBits = BvcStopBitsTwo;
    settings.dtrControl = BvcLineControlEnable;
    settings.rtsControl = BvcLineControlDisable;
    settings.xonXoffInput = 1;
    settings.xonLimit = 100;
    settings.xoffLimit = 200;
    settings.xonChar = 0x11;
    settings.xoffChar = 0x13;
    settings.errorChar = '?';
    settings.eventChar = '\n';
    settings.nullStripping = 1;
    // In order: read interval, read per byte, read constant, write per byte, write constant. All
    // five differ, so a mix-up of two fields would show.
    const BvcTimeouts timeouts{5, 2, 30, 3, 40};
    // The last two arguments are queue sizes, which come back as currentRxQueue and
    // currentTxQueue.
    ASSERT_EQ(SetCompleteComConfig(kPort, settings, timeouts, 1024, 512), 0);

    BvcLineSettings got{};
    BvcTimeouts gotTimeouts{};
    BvcPortProperties properties{};
    ASSERT_EQ(GetCompleteComConfig(kPort, &got, &gotTimeouts, &properties), 0);
    EXPECT_EQ(got.baudRate, 9600u);
    EXPECT_EQ(got.byteSize, 8);
    EXPECT_EQ(got.stopBits, BvcStopBitsOne);
    EXPECT_EQ(got.parity, BvcParityNone);  // a pseudo-terminal carries no parity
    // Left at 0 in the request, so the 1 shows that binary mode is forced.
    EXPECT_EQ(got.binaryMode, 1u);
    EXPECT_EQ(got.xonXoffInput, 1u);
    EXPECT_EQ(got.xonXoffOutput, 0u);
    EXPECT_EQ(got.dtrControl, static_cast<uint32_t>(BvcLineControlEnable));
    EXPECT_EQ(got.rtsControl, static_cast<uint32_t>(BvcLineControlDisable));
    EXPECT_EQ(got.xonLimit, 100);
    EXPECT_EQ(got.xoffLimit, 200);
    EXPECT_EQ(got.xonChar, 0x11);
    EXPECT_EQ(got.xoffChar, 0x13);
    EXPECT_EQ(got.errorChar, '?');
    EXPECT_EQ(got.eventChar, '\n');
    EXPECT_EQ(got.nullStripping, 1u);
    EXPECT_EQ(got.reserved, 0);
    EXPECT_EQ(gotTimeouts.readIntervalTimeout, 5u);
    EXPECT_EQ(gotTimeouts.readTotalTimeoutMultiplier, 2u);
    EXPECT_EQ(gotTimeouts.readTotalTimeoutConstant, 30u);
    EXPECT_EQ(gotTimeouts.writeTotalTimeoutMultiplier, 3u);
    EXPECT_EQ(gotTimeouts.writeTotalTimeoutConstant, 40u);
    EXPECT_EQ(properties.currentRxQueue, 1024u);
    EXPECT_EQ(properties.currentTxQueue, 512u);

    int timeout = 0, baud = 0;
    ASSERT_EQ(GetPortConfig(kPort, &timeout, &baud), 0);
    // Of the five time-outs GetPortConfig reports only the read constant.
    EXPECT_EQ(timeout, 30);
    EXPECT_EQ(baud, 9600);
}

TEST_F(OpenPortTest, CompleteConfigRefusesWhatTheLineCannotDo) {
    BvcLineSettings settings{};
    settings.baudRate = 38400;
    // Toggle is tried with a valid baud rate, and the bad baud rate with a valid RTS setting, so
    // each refusal has a single cause.
    settings.rtsControl = BvcLineControlToggle;
    EXPECT_EQ(SetCompleteComConfig(kPort, settings, BvcTimeouts{}, 0, 0), -1);
    settings.rtsControl = BvcLineControlEnable;
    settings.baudRate = 1234;
    EXPECT_EQ(SetCompleteComConfig(kPort, settings, BvcTimeouts{}, 0, 0), -1);

    BvcLineSettings got{};
    BvcTimeouts timeouts{};
    // The code tells which argument failed, checked in this order: -1 for a port that is not open,
    // -2 for missing time-outs, -3 for missing properties. With both pointers null the answer is
    // therefore -2.
    EXPECT_EQ(GetCompleteComConfig(kPort, &got, &timeouts, nullptr), -3);
    EXPECT_EQ(GetCompleteComConfig(kPort, &got, nullptr, nullptr), -2);
    EXPECT_EQ(GetCompleteComConfig(kPort + 1, &got, &timeouts, nullptr), -1);
}

TEST_F(OpenPortTest, ReadTotalTimeoutCountsConstantAndPerByteParts) {
    BvcLineSettings settings{};
    settings.baudRate = 38400;
    settings.rtsControl = BvcLineControlEnable;
    // The limit is counted on the 20 bytes asked for, not on the 3 that arrive, which would make
    // it only 130 ms. An interval of 0 means that the silence after the third byte does not end
    // the read early.
    ASSERT_EQ(SetCompleteComConfig(kPort, settings, BvcTimeouts{0, 10, 100, 0, 100}, 0, 0), 0);
    unsigned char buffer[20];
    // Starts at a value the read cannot produce, so the 3 below must have been written by the
    // call.
    unsigned got = 99;
    device.queue({1, 2, 3});
    const auto start = Clock::now();
    EXPECT_EQ(ReadRs232Data(kPort, 20, buffer, &got), -1);
    const auto elapsed = Clock::now() - start;
    EXPECT_EQ(got, 3u);
    EXPECT_EQ(buffer[2], 3);
    EXPECT_GE(elapsed, 300ms);  // 100 + 10 * 20
    EXPECT_LT(elapsed, 3s);
}

TEST_F(OpenPortTest, ReadIntervalTimeoutEndsAReadAfterAGap) {
    BvcLineSettings settings{};
    settings.baudRate = 38400;
    settings.rtsControl = BvcLineControlEnable;
    // The total limit is 5000 ms, so only the 20 ms gap after the second byte can end this read
    // within two seconds.
    ASSERT_EQ(SetCompleteComConfig(kPort, settings, BvcTimeouts{20, 0, 5000, 0, 100}, 0, 0), 0);
    unsigned char buffer[8];
    unsigned got = 0;
    device.queue({1, 2});
    const auto start = Clock::now();
    EXPECT_EQ(ReadRs232Data(kPort, 8, buffer, &got), -1);
    EXPECT_EQ(got, 2u);
    EXPECT_LT(Clock::now() - start, 2s);
}

TEST_F(OpenPortTest, RawReadAndWrite) {
    unsigned char buffer[4] = {};
    unsigned got = 0;
    device.queue({9, 8, 7, 6, 5});
    // A complete read returns 1 and not the number of bytes; that number comes back through the
    // last argument, which may be null.
    EXPECT_EQ(ReadRs232Data(kPort, 4, buffer, &got), 1);
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(buffer[3], 6);
    // Four of the five queued bytes are gone, so this read runs into its time-out. It fails, yet
    // the byte that did arrive is stored in the buffer.
    EXPECT_EQ(ReadRs232Data(kPort, 4, buffer, nullptr), -1);  // only one byte left
    EXPECT_EQ(buffer[0], 5);
    // A null buffer is refused, and the count is set to 0 so that no old value remains.
    EXPECT_EQ(ReadRs232Data(kPort, 4, nullptr, &got), -1);
    EXPECT_EQ(got, 0u);

    const unsigned char data[3] = {0x80, 0x00, 0xFF};
    // Unlike a read, a write returns the number of bytes. A length of 0 is accepted even with a
    // null pointer.
    EXPECT_EQ(WriteRs232Data(kPort, 3, data), 3);
    EXPECT_EQ(WriteRs232Data(kPort, 0, nullptr), 0);
    EXPECT_EQ(device.drain(), (Bytes{0x80, 0x00, 0xFF}));
}

TEST_F(OpenPortTest, AWriteNobodyReadsGivesUpAfterTheWriteTimeout) {
    const Bytes big(1024 * 1024, 0x55);  // more than the pty can hold
    const auto start = Clock::now();
    const int written = WriteRs232Data(kPort, static_cast<unsigned>(big.size()), big.data());
    // A write that times out returns the part the line took, not -1, so callers have to compare
    // the result with the length they asked for.
    EXPECT_GE(written, 0);
    EXPECT_LT(written, static_cast<int>(big.size()));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(kTimeoutMs));
    EXPECT_LT(Clock::now() - start, 3s);
}

TEST_F(OpenPortTest, PurgesDiscardWhatWaits) {
    device.queue({1, 2, 3});
    EXPECT_EQ(ClearRxBuffer(kPort), 0);
    // Had the three bytes survived the purge, ReadStatus would have found them in place of a
    // reply; with nothing waiting it fails.
    EXPECT_EQ(ReadStatus(kPort), -1);
    // Takes away what ReadStatus wrote to the device, so the second half starts from an empty
    // line.
    device.drain();
    device.queue({1, 2, 3});
    EXPECT_EQ(PurgeRxTx(kPort), 0);
    EXPECT_EQ(ClearTxBuffer(kPort), 0);
    unsigned char byte = 0;
    // The single byte asked for would be there if either purge had left anything behind.
    EXPECT_EQ(ReadRs232Data(kPort, 1, &byte, nullptr), -1);
}

TEST_F(OpenPortTest, SystemResetNeedsModemLines) {
    EXPECT_EQ(SystemReset(kPort), -1);  // a pseudo-terminal has no DTR
}

}  // namespace
}  // namespace korvalin::testing_support
