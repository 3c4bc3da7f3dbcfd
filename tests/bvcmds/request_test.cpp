// Byte-exact requests and the decoding of replies and acknowledges.
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "port_fixture.h"

namespace korvalin::testing_support {
namespace {

// One command with its complete conversation. An empty request means that nothing may go on the
// line, and an empty answer means that the device stays silent, so a row with an empty answer and
// a result of 0 shows a call that does not wait for an acknowledge.
struct Exchange {
    std::string name;
    std::function<int()> call;
    Bytes request;  // what the device must see
    Bytes answer;   // what it sends back first
    int result;
};

void PrintTo(const Exchange& e, std::ostream* os) {
    *os << e.name;
}

class RequestTest : public OpenPortParamTest<Exchange> {};

TEST_P(RequestTest, SendsTheFrameAndDecodesTheAnswer) {
    const Exchange& e = GetParam();
    // The answer has to be queued before the call, which runs on this same thread and would
    // otherwise time out waiting for it. Draining afterwards compares everything the call sent, so
    // surplus bytes fail the test as well.
    device.queue(e.answer);
    EXPECT_EQ(e.call(), e.result);
    EXPECT_EQ(device.drain(), e.request);
}

const Bytes kAck = {0x90};

// Apart from syncs and the 0xA5 runs, a request ends in the sum of all its earlier bytes, low byte
// first: for ReadStatus 80+51+04+04+00+40+02+00 is 0x11B, sent as 1B 01. Reply data is low byte
// first too. Two data bytes decode as unsigned, so FF FF is 65535, but four decode as a signed
// int, so a valid reply can yield -1. EndAsync sends 2n + 5 bytes, at most 200: 97 gives 199 and
// 150 gives 200, and INT_MAX must reach the cap without overflowing.
INSTANTIATE_TEST_SUITE_P(
    Commands, RequestTest,
    ::testing::Values(
        Exchange{"ReadStatus", [] { return ReadStatus(kPort); },
                 {0x80, 0x51, 0x04, 0x04, 0x00, 0x40, 0x02, 0x00, 0x1B, 0x01},
                 {0x90, 0x51, 0x02, 0x02, 0x34, 0x12, 0x2B, 0x01}, 0x1234},
        Exchange{"ReadVersion", [] { return ReadVersion(kPort); },
                 {0x80, 0x51, 0x04, 0x04, 0x00, 0x41, 0x02, 0x00, 0x1C, 0x01}, reply({0x03, 0x02}),
                 0x0203},
        Exchange{"ReadPhaseIsUnsigned", [] { return ReadPhase(kPort); },
                 withChecksum({0x80, 0x51, 0x04, 0x04, 0x00, 0x56, 0x02, 0x00}),
                 reply({0xFF, 0xFF}), 65535},
        Exchange{"ReadMSPVersion", [] { return ReadMSPVersion(kPort); },
                 withChecksum({0x80, 0x60, 0x04, 0x04, 0x00, 0x00, 0x02, 0x00}),
                 reply({0x10, 0x01}), 0x0110},
        Exchange{"ReadPowerOnTime", [] { return ReadPowerOnTime(kPort); },
                 {0x80, 0x62, 0x04, 0x04, 0x00, 0x00, 0x04, 0x00, 0xEE, 0x00},
                 reply({0x10, 0x27, 0x00, 0x00}), 10000},
        Exchange{"ReadPowerOnCyclesNegative", [] { return ReadPowerOnCycles(kPort); },
                 withChecksum({0x80, 0x63, 0x04, 0x04, 0x00, 0x00, 0x04, 0x00}),
                 reply({0x00, 0x00, 0x00, 0x80}), INT_MIN},
        Exchange{"ReadMSPVersion_M", [] { return ReadMSPVersion_M(kPort); },
                 {0x80, 0x80, 0x04, 0x04, 0x00, 0x00, 0x02, 0x00, 0x0A, 0x01}, reply({0x01, 0x00}),
                 1},
        Exchange{"ReadMSPChecksum_M", [] { return ReadMSPChecksum_M(kPort); },
                 withChecksum({0x80, 0x81, 0x04, 0x04, 0x00, 0x00, 0x02, 0x00}),
                 reply({0xCD, 0xAB}), 0xABCD},
        Exchange{"ReadPowerOnTime_M", [] { return ReadPowerOnTime_M(kPort); },
                 withChecksum({0x80, 0x82, 0x04, 0x04, 0x00, 0x00, 0x04, 0x00}),
                 reply({0x78, 0x56, 0x34, 0x12}), 0x12345678},
        Exchange{"ReadPowerOnCycles_M", [] { return ReadPowerOnCycles_M(kPort); },
                 withChecksum({0x80, 0x83, 0x04, 0x04, 0x00, 0x00, 0x04, 0x00}),
                 reply({0xFF, 0xFF, 0xFF, 0xFF}), -1},
        Exchange{"ReadValueKesaTwoBytes", [] { return ReadValueKesa(kPort, 0x70, 2); },
                 withChecksum({0x80, 0x70, 0x04, 0x04, 0x00, 0x00, 0x02, 0x00}),
                 reply({0x34, 0x12}), 0x1234},
        Exchange{"ReadValueKesaFourBytes", [] { return ReadValueKesa(kPort, 0xA6, 4); },
                 withChecksum({0x80, 0xA6, 0x04, 0x04, 0x00, 0x00, 0x04, 0x00}),
                 reply({0x01, 0x00, 0x01, 0x00}), 0x00010001},
        Exchange{"WriteGenReg", [] { return WriteGenReg(kPort, 2); },
                 {0x80, 0x50, 0x06, 0x06, 0xC0, 0x02, 0x02, 0x00, 0x02, 0xC0, 0x62, 0x02}, kAck,
                 0},
        Exchange{"WriteInterpReg", [] { return WriteInterpReg(kPort, 0x0FF); },
                 {0x80, 0x50, 0x06, 0x06, 0xFF, 0xF0, 0x02, 0x00, 0xFF, 0xF0, 0xBC, 0x04}, kAck,
                 0},
        Exchange{"WriteIndexAngleReg", [] { return WriteIndexAngleReg(kPort, 0x123); },
                 withChecksum({0x80, 0x50, 0x06, 0x06, 0x23, 0xE1, 0x02, 0x00, 0x23, 0xE1}), kAck,
                 0},
        Exchange{"WriteStateFreqReg", [] { return WriteStateFreqReg(kPort, 0x14); },
                 withChecksum({0x80, 0x50, 0x06, 0x06, 0xC1, 0x14, 0x02, 0x00, 0x14, 0xC1}), kAck,
                 0},
        Exchange{"WriteRegisterSameAsStateFreq", [] { return WriteRegister(kPort, 0xC114); },
                 withChecksum({0x80, 0x50, 0x06, 0x06, 0xC1, 0x14, 0x02, 0x00, 0x14, 0xC1}), kAck,
                 0},
        Exchange{"WriteRegisterNira", [] { return WriteRegisterNira(kPort, 0x12345678); },
                 withChecksum({0x80, 0x50, 0x04, 0x04, 0x78, 0x56, 0x34, 0x12}), kAck, 0},
        Exchange{"WriteRegisterKesa", [] { return WriteRegisterKesa(kPort, 0x00ABCDEF); },
                 withChecksum({0x80, 0xA3, 0x04, 0x04, 0xEF, 0xCD, 0xAB, 0x00}), kAck, 0},
        Exchange{"SoftwareSystemReset", [] { return SoftwareSystemReset(kPort); },
                 {0x80, 0x64, 0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0xEC, 0x00}, {}, 0},
        Exchange{"SoftwareReset_M", [] { return SoftwareReset_M(kPort); },
                 {0x80, 0x84, 0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x01}, {}, 0},
        Exchange{"WriteEpotValues", [] { return WriteEpotValues(kPort, 0x1234); },
                 {0x80, 0x90, 0x06, 0x06, 0x00, 0x00, 0x02, 0x00, 0x34, 0x12, 0x64, 0x01}, kAck,
                 0},
        Exchange{"FlashEpot", [] { return FlashEpot(kPort); },
                 {0x80, 0x92, 0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x1A, 0x01}, kAck, 0},
        Exchange{"BeginLissMode", [] { return BeginLissMode(kPort); },
                 {0x80, 0x65, 0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0xED, 0x00}, kAck, 0},
        Exchange{"BeginAsyncNira",
                 [] {
                     // The count of 2 fills all six bytes after the command, then come the two
                     // data bytes, and the sum is 0xF4.
                     const unsigned char data[] = {0x01, 0x02};
                     return BeginAsyncNira(kPort, 2, data);
                 },
                 {0x80, 0x65, 0x02, 0x02, 0x02, 0x02, 0x02, 0x02, 0x01, 0x02, 0xF4, 0x00}, kAck,
                 0},
        Exchange{"BeginAsyncKesaEmptyBlock", [] { return BeginAsyncKesa(kPort, 0, nullptr); },
                 withChecksum({0x80, 0xA8, 0, 0, 0, 0, 0, 0}), kAck, 0},
        Exchange{"SendSync", [] { return SendSync(kPort); }, {0x80}, kAck, 0},
        Exchange{"EndLissMode", [] { return EndLissMode(kPort); }, Bytes(13, 0xA5), {}, 0},
        Exchange{"EndAsyncTen", [] { return EndAsync(kPort, 10); }, Bytes(25, 0xA5), {}, 25},
        Exchange{"EndAsyncZero", [] { return EndAsync(kPort, 0); }, Bytes(5, 0xA5), {}, 5},
        Exchange{"EndAsyncLast", [] { return EndAsync(kPort, 97); }, Bytes(199, 0xA5), {}, 199},
        Exchange{"EndAsyncCapped", [] { return EndAsync(kPort, 150); }, Bytes(200, 0xA5), {},
                 200},
        Exchange{"EndAsyncHuge", [] { return EndAsync(kPort, INT_MAX); }, Bytes(200, 0xA5), {},
                 200}),
    ByName());

// Calls refused before anything goes on the line.
INSTANTIATE_TEST_SUITE_P(
    Refused, RequestTest,
    ::testing::Values(
        Exchange{"EndAsyncNegative", [] { return EndAsync(kPort, -1); }, {}, {}, -1},
        Exchange{"BeginAsyncNiraTooLong",
                 [] {
                     // One byte more than the longest block tested as accepted, which is 72. The
                     // array really holds 73 bytes, so only the count can cause the refusal.
                     const unsigned char data[73] = {};
                     return BeginAsyncNira(kPort, 73, data);
                 },
                 {},
                 {},
                 -2},
        Exchange{"BeginAsyncKesaNegative",
                 [] {
                     // The pointer is valid, which leaves the negative count as the only ground
                     // for the -2.
                     const unsigned char data[1] = {};
                     return BeginAsyncKesa(kPort, -1, data);
                 },
                 {},
                 {},
                 -2},
        Exchange{
            "BeginAsyncNiraNoData", [] { return BeginAsyncNira(kPort, 4, nullptr); }, {}, {}, -2},
        Exchange{
            "ReadValueKesaOddLength", [] { return ReadValueKesa(kPort, 0x70, 3); }, {}, {}, -2},
        Exchange{"ReadValueKesaCommandTooBig",
                 [] { return ReadValueKesa(kPort, 0x170, 2); },
                 {},
                 {},
                 -2},
        Exchange{"ReadRegisterNoOutput",
                 [] { return ReadRegister(kPort, 0x4000, nullptr); },
                 {},
                 {},
                 -1}),
    ByName());

// A long block makes the checksum need both of its bytes: 0x80 + 0xA8 + 6 * 72 + (0 + 1 + ... +
// 71) is 3284, or 0xCD4, sent as D4 0C. The data differ from byte to byte, so a lost or swapped
// byte shows up in the comparison.
TEST_F(OpenPortTest, BlockStartOfSeventyTwoBytesIsSentWhole) {
    unsigned char data[72];
    for (unsigned i = 0; i < 72; ++i) {
        data[i] = static_cast<unsigned char>(i);
    }
    device.queue({0x90});
    EXPECT_EQ(BeginAsyncKesa(kPort, 72, data), 0);
    Bytes expected = {0x80, 0xA8, 72, 72, 72, 72, 72, 72};
    expected.insert(expected.end(), data, data + 72);
    EXPECT_EQ(device.drain(), withChecksum(expected));
}

// An answer and the result it must lead to, shared by the reply and the acknowledge tests below.
// It is a different type from the fuzz harness's struct of the same name and is local to this
// file.
struct ReplyCase {
    std::string name;
    Bytes answer;
    int result;
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplyTest : public OpenPortParamTest<ReplyCase> {};

// Uses ReadStatus as the example of a command that expects two data bytes, which makes a complete
// reply eight bytes long.
TEST_P(ReplyTest, ReadStatusJudgesTheReply) {
    device.queue(GetParam().answer);
    EXPECT_EQ(ReadStatus(kPort), GetParam().result);
}

// 90+51+02+02+34+12 is 0x12B, hence the closing 2B 01; the data bytes 34 12 read as 0x1234, which
// is 4660.
const Bytes kGoodStatus = {0x90, 0x51, 0x02, 0x02, 0x34, 0x12, 0x2B, 0x01};

// Works on its own copy and leaves the checksum as it was, so a change to a single byte makes the
// frame inconsistent. The index must lie inside the frame.
Bytes changed(Bytes bytes, std::size_t index, uint8_t value) {
    bytes[index] = value;
    return bytes;
}

// Each bad answer isolates one check. WrongFirstByte carries a matching checksum, so only the 0x91
// can be the reason for its -1, and Short lacks just the final byte, so the call runs out of time.
// HeaderBytesNotExamined pins the opposite: the three bytes after the first may hold other values
// as long as the sum agrees.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyTest,
    ::testing::Values(ReplyCase{"Valid", kGoodStatus, 4660},
                      ReplyCase{"HeaderBytesNotExamined",
                                withChecksum({0x90, 0x00, 0xFF, 0x7F, 0x34, 0x12}), 4660},
                      ReplyCase{"BadChecksumLowByte", changed(kGoodStatus, 6, 0x2C), -1},
                      ReplyCase{"BadChecksumHighByte", changed(kGoodStatus, 7, 0x02), -1},
                      ReplyCase{"WrongFirstByte",
                                withChecksum({0x91, 0x51, 0x02, 0x02, 0x34, 0x12}), -1},
                      ReplyCase{"Short", Bytes(kGoodStatus.begin(), kGoodStatus.end() - 1), -1},
                      ReplyCase{"Silent", {}, -1},
                      ReplyCase{"StrayByteFirst",
                                [] {
                                    // The call does not hunt for the start of a frame. It takes
                                    // the eight bytes 90 90 51 02 02 34 12 2B, whose first six add
                                    // up to 0x1A9 while the last two read 0x2B12, so the reply is
                                    // refused although a good one follows the stray byte.
                                    Bytes b = {0x90};
                                    b.insert(b.end(), kGoodStatus.begin(), kGoodStatus.end());
                                    return b;
                                }(),
                                -1}),
    ByName());

class AcknowledgeTest : public OpenPortParamTest<ReplyCase> {};

// An acknowledge is a single byte without a checksum, so its value alone decides between 0 and -1.
// Silence gives the same -1 as a wrong byte.
TEST_P(AcknowledgeTest, WriteInterpRegJudgesTheAcknowledge) {
    device.queue(GetParam().answer);
    EXPECT_EQ(WriteInterpReg(kPort, 3), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Acknowledges, AcknowledgeTest,
                         ::testing::Values(ReplyCase{"Acknowledged", {0x90}, 0},
                                           ReplyCase{"WrongByte", {0x91}, -1},
                                           ReplyCase{"Silent", {}, -1}),
                         ByName());

TEST_F(OpenPortTest, SendSyncJudgesTheAnswer) {
    device.queue({0x91});
    // This call consumes the wrong byte, which is why the next one finds the line silent; both
    // endings give the same code.
    EXPECT_EQ(SendSync(kPort), -1);
    EXPECT_EQ(SendSync(kPort), -1);  // silent line
}

// A reply is not matched to the command that asked for it, so a caller that timed out has to clear
// the buffer before its next request. ReadVersion takes the late status and leaves its own reply
// queued; without the clear, the last read would return that stale 2 instead of 5.
TEST_F(OpenPortTest, ALateReplyIsTakenForTheNextOneUntilTheBufferIsCleared) {
    EXPECT_EQ(ReadStatus(kPort), -1);  // nothing within the time-out
    device.queue(kGoodStatus);         // the status arrives late
    device.queue(reply({0x02, 0x00}));
    EXPECT_EQ(ReadVersion(kPort), 4660);  // well formed, so it cannot be told apart
    EXPECT_EQ(ClearRxBuffer(kPort), 0);
    device.queue(reply({0x05, 0x00}));
    EXPECT_EQ(ReadVersion(kPort), 5);
}

// A successful read takes exactly its eight bytes and leaves the rest for whoever reads next.
TEST_F(OpenPortTest, BytesAfterTheReplyStayUntilCleared) {
    Bytes answer = kGoodStatus;
    answer.push_back(0x90);
    answer.push_back(0x00);
    device.queue(answer);
    EXPECT_EQ(ReadStatus(kPort), 4660);
    device.queue(kGoodStatus);
    // The bytes taken are 90 00 90 51 02 02 34 12: the first six add up to 0x175, but the last two
    // read 0x1234.
    EXPECT_EQ(ReadStatus(kPort), -1);  // starts 90 00 90 51 ...: checksum fails
    // The failed read left 2B 01 behind, the tail of the second status. Without this clear the
    // third status would be read out of step as well.
    EXPECT_EQ(ClearRxBuffer(kPort), 0);
    device.queue(kGoodStatus);
    EXPECT_EQ(ReadStatus(kPort), 4660);
}

// The output starts at 0xBEEF, a value neither reply carries, so a store on failure would be
// visible. The address 0x0300 goes out low byte first, as 00 03.
TEST_F(OpenPortTest, ReadRegisterStoresTheValueOnlyOnSuccess) {
    uint16_t value = 0xBEEF;
    device.queue(reply({0x21, 0x43}));
    EXPECT_EQ(ReadRegister(kPort, 0x0300, &value), 0);
    EXPECT_EQ(value, 0x4321);
    EXPECT_EQ(device.drain(), (Bytes{0x80, 0x51, 0x04, 0x04, 0x00, 0x03, 0x02, 0x00, 0xDE, 0x00}));

    value = 0xBEEF;
    // The first byte is altered after the checksum was computed, so both checks speak against this
    // reply while its data bytes are still intact.
    device.queue(changed(reply({0x21, 0x43}), 0, 0x91));
    EXPECT_EQ(ReadRegister(kPort, 0x0300, &value), -1);
    EXPECT_EQ(value, 0xBEEF);
}

// ReadRegister sends two address bytes followed by 02 00, whereas these two fill all four bytes
// with the address, low byte first: 0x11223344 goes out as 44 33 22 11. They differ from each
// other in the command byte, 0x51 against 0xA4. The replies have the same form as for
// ReadRegister.
TEST_F(OpenPortTest, ReadRegisterNiraAndKesaSendTheFullAddress) {
    uint16_t value = 0;
    device.queue(reply({0x02, 0x01}));
    EXPECT_EQ(ReadRegisterNira(kPort, 0x00690000, &value), 0);
    EXPECT_EQ(value, 0x0102);
    EXPECT_EQ(device.drain(), withChecksum({0x80, 0x51, 0x04, 0x04, 0x00, 0x00, 0x69, 0x00}));

    device.queue(reply({0x04, 0x03}));
    EXPECT_EQ(ReadRegisterKesa(kPort, 0x11223344, &value), 0);
    EXPECT_EQ(value, 0x0304);
    EXPECT_EQ(device.drain(), withChecksum({0x80, 0xA4, 0x04, 0x04, 0x44, 0x33, 0x22, 0x11}));
}

// The four data bytes arrive as two pairs and each pair is handed out in reverse: 11 22 33 44
// becomes a = 0x22, b = 0x11, c = 0x44, d = 0x33. Four distinct values are needed to tell this
// from any other order.
TEST_F(OpenPortTest, ReadEpotValuesSwapsEachPair) {
    unsigned char a = 0, b = 0, c = 0, d = 0;
    device.queue(reply({0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(ReadEpotValues(kPort, &a, &b, &c, &d), 0);
    EXPECT_EQ(device.drain(), withChecksum({0x80, 0x91, 0x04, 0x04, 0x00, 0x00, 0x04, 0x00}));
    EXPECT_EQ(a, 0x22);
    EXPECT_EQ(b, 0x11);
    EXPECT_EQ(c, 0x44);
    EXPECT_EQ(d, 0x33);

    // An empty answer stands for a silent device, so the call fails by time-out and the value from
    // the first read must survive.
    device.queue({});
    EXPECT_EQ(ReadEpotValues(kPort, &a, &b, &c, &d), -1);
    EXPECT_EQ(a, 0x22);  // untouched
}

// Every command on a port that is not open, with the code its family reports.
struct NotOpenCase {
    std::string name;
    std::function<int()> call;
    // Depends on the family, so callers cannot test for one common code; the table below shows -2,
    // -1 and 0.
    int result;
};

void PrintTo(const NotOpenCase& c, std::ostream* os) {
    *os << c.name;
}

// Derives from the plain GoogleTest class rather than the open-port fixture, because these calls
// must fail without any device.
class NotOpenTest : public ::testing::TestWithParam<NotOpenCase> {};

TEST_P(NotOpenTest, FailsWithItsCode) {
    EXPECT_EQ(GetParam().call(), GetParam().result);
}

// Must remain a number that no test in this program opens, or the rows below would reach a real
// port.
constexpr int kClosed = 9;
// These four are valid targets for the output pointers, so a row fails because of the port and not
// because of a null argument. The rows share them, and no test reads them back.
int32_t closedPosition = 0;
uint16_t word = 0;
int16_t w = 0;
unsigned char closedByte = 0;

// Most commands that wait for a reply or an acknowledge give -2 here, while the resets, the stream
// readers, the End calls and the port functions give -1. ReadShiftedPositionNira gives -1 although
// ReadPosition gives -2. DoSynchronize, SyncAndRead and SyncAndWrite return 0, which for them
// means failure, so a caller checking for negative results would miss it. The last row uses port
// number 0 and expects the same code as a closed port.
INSTANTIATE_TEST_SUITE_P(
    NotOpen, NotOpenTest,
    ::testing::Values(
        NotOpenCase{"ReadStatus", [] { return ReadStatus(kClosed); }, -2},
        NotOpenCase{"ReadPowerOnTime", [] { return ReadPowerOnTime(kClosed); }, -2},
        NotOpenCase{"ReadRegister", [] { return ReadRegister(kClosed, 1, &word); }, -2},
        NotOpenCase{"ReadPosition", [] { return ReadPosition(kClosed, &closedPosition); }, -2},
        NotOpenCase{"ReadShiftedPositionNira",
                    [] { return ReadShiftedPositionNira(kClosed, &closedPosition); }, -1},
        NotOpenCase{"WriteGenReg", [] { return WriteGenReg(kClosed, 2); }, -2},
        NotOpenCase{"WriteRegisterKesa", [] { return WriteRegisterKesa(kClosed, 2); }, -2},
        NotOpenCase{"ReadEpotValues",
                    [] {
                        return ReadEpotValues(kClosed, &closedByte, &closedByte, &closedByte,
                                              &closedByte);
                    },
                    -2},
        NotOpenCase{"ReadValueKesa", [] { return ReadValueKesa(kClosed, 1, 2); }, -2},
        NotOpenCase{"SoftwareSystemReset", [] { return SoftwareSystemReset(kClosed); }, -1},
        NotOpenCase{"SoftwareReset_M", [] { return SoftwareReset_M(kClosed); }, -1},
        NotOpenCase{"SystemReset", [] { return SystemReset(kClosed); }, -1},
        NotOpenCase{"BeginLissMode", [] { return BeginLissMode(kClosed); }, -2},
        NotOpenCase{"ReadLissPoint", [] { return ReadLissPoint(kClosed, &w, &w, &w, &w); }, -1},
        NotOpenCase{"ReadAsyncKesa", [] { return ReadAsyncKesa(kClosed, 1, &w); }, -1},
        NotOpenCase{"EndLissMode", [] { return EndLissMode(kClosed); }, -1},
        NotOpenCase{"EndAsync", [] { return EndAsync(kClosed, 10); }, -1},
        NotOpenCase{"SendSync", [] { return SendSync(kClosed); }, -2},
        NotOpenCase{"DoSynchronize", [] { return DoSynchronize(kClosed); }, 0},
        NotOpenCase{"SyncAndRead", [] { return SyncAndRead(kClosed, 0, 1, &word); }, 0},
        NotOpenCase{"SyncAndWrite", [] { return SyncAndWrite(kClosed, 0, 1); }, 0},
        NotOpenCase{"ClearRxBuffer", [] { return ClearRxBuffer(kClosed); }, -1},
        NotOpenCase{"ClearTxBuffer", [] { return ClearTxBuffer(kClosed); }, -1},
        NotOpenCase{"PurgeRxTx", [] { return PurgeRxTx(kClosed); }, -1},
        NotOpenCase{"ConfigPort", [] { return ConfigPort(kClosed, 100, 38400); }, -1},
        NotOpenCase{"WriteRs232Data",
                    [] {
                        // A real one-byte buffer with a matching count leaves the closed port as
                        // the only reason to fail.
                        const unsigned char data[1] = {0};
                        return WriteRs232Data(kClosed, 1, data);
                    },
                    -1},
        NotOpenCase{"OutOfRangeNumber", [] { return ReadStatus(0); }, -2}),
    ByName());

}  // namespace
}  // namespace korvalin::testing_support
