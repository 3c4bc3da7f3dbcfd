// Multi-step reads and synchronised transfers: the device follows a script, so the syncs
// between the sub-reads are checked byte by byte.
#include <cstdint>
#include <string>

#include "port_fixture.h"

namespace korvalin::testing_support {
namespace {

// The address travels low byte first: 0x0800 becomes 0x00, 0x08. With the two checksum bytes the
// request is 10 bytes long, a size that the failing-sync test counts on.
Bytes registerRead(uint8_t command, uint16_t address) {
    return withChecksum({0x80, command, 0x04, 0x04, static_cast<uint8_t>(address & 0xFF),
                         static_cast<uint8_t>(address >> 8), 0x02, 0x00});
}

// Carries all 32 address bits, low byte first, where registerRead sends 16: 0x00690000 becomes 00
// 00 69 00.
Bytes longRead(uint8_t command, uint32_t address) {
    return withChecksum({0x80, command, 0x04, 0x04, static_cast<uint8_t>(address & 0xFF),
                         static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address >> 16),
                         static_cast<uint8_t>(address >> 24)});
}

// Register values also come low byte first, so 0x0678 is sent as 78 06.
Bytes value16(uint16_t value) {
    return reply({static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>(value >> 8)});
}

// The order is part of the contract: top, middle, low, with a sync between neighbours but none
// before the first read or after the last.
std::vector<Step> positionScript(uint16_t top, uint16_t middle, uint16_t low) {
    return {{registerRead(0x51, 0x0800), value16(top)},
            syncStep(),
            {registerRead(0x51, 0x0700), value16(middle)},
            syncStep(),
            {registerRead(0x51, 0x4600), value16(low)}};
}

// Reduces a script to the host's side of the exchange, for comparison with what the scripted
// device received.
std::vector<Bytes> expectedRequests(const std::vector<Step>& script) {
    std::vector<Bytes> requests;
    for (const Step& step : script) {
        requests.push_back(step.expect);
    }
    return requests;
}

// Three register values and the two results composed from them. The plain one is the low byte of
// top shifted by 24, middle shifted by 12, and low, all ORed together. The shifted one keeps the
// lower 28 bits of that and copies bit 27 upwards.
struct PositionCase {
    std::string name;
    uint16_t top, middle, low;
    uint32_t plain;    // ReadPosition
    uint32_t shifted;  // ReadShiftedPosition
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// a dump of the object's bytes.
void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class PositionTest : public OpenPortParamTest<PositionCase> {};

TEST_P(PositionTest, ComposesThreeRegistersWithSyncsBetween) {
    const PositionCase& c = GetParam();
    const auto script = positionScript(c.top, c.middle, c.low);
    int32_t position = 0;
    {
        // The block ends this scripted device before the next one is built on the same device for
        // the second reader.
        ScriptedDevice scripted(device, script);
        EXPECT_EQ(ReadPosition(kPort, &position), 0);
        EXPECT_EQ(scripted.join(), expectedRequests(script));
    }
    // Compared as unsigned, so the cases can state results with the top bit set as plain hex
    // patterns.
    EXPECT_EQ(static_cast<uint32_t>(position), c.plain);
    {
        ScriptedDevice scripted(device, script);
        EXPECT_EQ(ReadShiftedPosition(kPort, &position), 0);
        EXPECT_EQ(scripted.join(), expectedRequests(script));
    }
    EXPECT_EQ(static_cast<uint32_t>(position), c.shifted);
    int timeout = 0, baud = 0;
    EXPECT_EQ(GetPortConfig(kPort, &timeout, &baud), 0);
    EXPECT_EQ(timeout, kTimeoutMs);  // the syncs gave the time-out back
}

// Positive, worked through: 0x12 << 24 | 0x345 << 12 | 0x678 is 0x12345678. Its lower 28 bits are
// 0x02345678, and bit 27 is clear, so nothing is copied upwards. In SignBit27 that bit is set,
// which turns 0x08000000 into 0xF8000000.
INSTANTIATE_TEST_SUITE_P(
    Positions, PositionTest,
    ::testing::Values(PositionCase{"Positive", 0x0012, 0x0345, 0x0678, 0x12345678, 0x02345678},
                      PositionCase{"SignBit27", 0x0008, 0, 0, 0x08000000, 0xF8000000},
                      PositionCase{"OnlyLowByteOfTop", 0xFF01, 0, 1, 0x01000001, 0x01000001},
                      // Wide middle and low parts overlap the bits shifted in from above.
                      PositionCase{"OverlappingParts", 0x0000, 0xF000, 0xF001, 0x0F00F001,
                                   0xFF00F001}),
    ByName());

TEST_F(OpenPortTest, PositionFailsWithTheFailingStepAndLeavesTheOutput) {
    int32_t position = 0x5A5A;
    {
        // The second read gets 0x91 in place of a value, so the script stops there: a third read
        // would have no step to match. The result must be -1 although the first read succeeded.
        ScriptedDevice scripted(device, {{registerRead(0x51, 0x0800), value16(1)},
                                         syncStep(),
                                         {registerRead(0x51, 0x0700), {0x91}}});
        EXPECT_EQ(ReadPosition(kPort, &position), -1);
    }
    EXPECT_EQ(position, 0x5A5A);
}

TEST_F(OpenPortTest, PositionFailsWhenTheSyncBetweenReadsFails) {
    int32_t position = 0x5A5A;
    // Only the first reply is queued, so the first sub-read succeeds and the failure can come only
    // from the sync after it.
    device.queue(value16(1));
    EXPECT_EQ(ReadShiftedPosition(kPort, &position), -1);  // nobody answers the syncs
    EXPECT_EQ(position, 0x5A5A);
    const Bytes sent = device.drain();
    EXPECT_EQ(sent.size(), 10u + 13u);  // the first request, then 13 sync bytes, nothing more
}

// The low register contributes just its upper 12 bits: 0xABCD loses its last four bits and becomes
// 0xABC. That is why the two upper words are shifted by 12 and not by 16.
TEST_F(OpenPortTest, NiraPositionIsSignedAtBit29) {
    const std::vector<Step> script = {{longRead(0x51, 0x00690000), value16(0x0002)},
                                      syncStep(),
                                      {longRead(0x51, 0x00680000), value16(0x0003)},
                                      syncStep(),
                                      {longRead(0x51, 0x00270000), value16(0xABCD)}};
    int32_t position = 0;
    ScriptedDevice scripted(device, script);
    EXPECT_EQ(ReadShiftedPositionNira(kPort, &position), 0);
    EXPECT_EQ(scripted.join(), expectedRequests(script));
    // ((0x0002 << 16 | 0x0003) << 12) | 0xABC, bit 29 set and copied upwards.
    EXPECT_EQ(static_cast<uint32_t>(position), 0xE0003ABCu);
}

// One transfer behind a sync. For writes the value stays 0, matching the initial value in the
// test, which no write call receives a pointer to.
struct TransferCase {
    std::string name;
    int family;
    uint32_t argument;
    Bytes request;
    Bytes answer;
    bool isRead;
    uint16_t value;  // of a read
};

void PrintTo(const TransferCase& c, std::ostream* os) {
    *os << c.name;
}

class TransferTest : public OpenPortParamTest<TransferCase> {};

TEST_P(TransferTest, SyncsThenTransfers) {
    const TransferCase& c = GetParam();
    uint16_t value = 0;
    ScriptedDevice scripted(device, {syncStep(), {c.request, c.answer}});
    const int result = c.isRead ? SyncAndRead(kPort, c.family, c.argument, &value)
                                : SyncAndWrite(kPort, c.family, c.argument);
    // Success is 1 for these two calls, while the position readers return 0 for it.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(scripted.join(), (std::vector<Bytes>{{0x80}, c.request}));
    EXPECT_EQ(value, c.value);
}

// Each argument has bits set beyond those a write may use, so a missing mask would show:
// 0x12345678 goes out as 78 56 34 00, without the 0x12. The long reads send the full address, as
// 0x01020304 for family 2 shows.
INSTANTIATE_TEST_SUITE_P(
    Families, TransferTest,
    ::testing::Values(
        TransferCase{"ReadStandardUsesLow16Bits", 0, 0x12340300, registerRead(0x51, 0x0300),
                     value16(0x0042), true, 0x0042},
        TransferCase{"ReadNira", 1, 0x00690000, longRead(0x51, 0x00690000), value16(7), true, 7},
        TransferCase{"ReadKesa", 2, 0x01020304, longRead(0xA4, 0x01020304), value16(9), true, 9},
        TransferCase{"WriteStandardUsesLow16Bits",
                     0,
                     0xFFFFF005,
                     withChecksum({0x80, 0x50, 0x06, 0x06, 0xF0, 0x05, 0x02, 0x00, 0x05, 0xF0}),
                     {0x90},
                     false,
                     0},
        TransferCase{"WriteNiraUsesLow24Bits",
                     1,
                     0x12345678,
                     withChecksum({0x80, 0x50, 0x04, 0x04, 0x78, 0x56, 0x34, 0x00}),
                     {0x90},
                     false,
                     0},
        TransferCase{"WriteKesaUsesLow24Bits",
                     2,
                     0xFF000001,
                     withChecksum({0x80, 0xA3, 0x04, 0x04, 0x01, 0x00, 0x00, 0x00}),
                     {0x90},
                     false,
                     0}),
    ByName());

// Families 3 and -1 lie just outside the known 0 to 2. The caller gets the same 0 for an unknown
// family as for a bad reply, so the result does not tell the two apart.
TEST_F(OpenPortTest, TransfersReportFailureAsZero) {
    uint16_t value = 0;
    EXPECT_EQ(SyncAndRead(kPort, 3, 0x4000, &value), 0);
    EXPECT_EQ(SyncAndWrite(kPort, -1, 0x4000), 0);
    EXPECT_TRUE(device.drain().empty());  // an unknown family sends nothing

    ScriptedDevice scripted(device, {syncStep(), {registerRead(0x51, 0x4000), {0x91}}});
    EXPECT_EQ(SyncAndRead(kPort, 0, 0x4000, &value), 0);  // a bad reply after a good sync
}

}  // namespace
}  // namespace korvalin::testing_support
