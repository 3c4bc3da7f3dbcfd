// Who the electronics say they are, and at which baud rate they say it.
#include <gtest/gtest.h>

#include "device_fixture.h"
#include "korvalin_sim/models.h"

namespace korvalin::sim {
namespace {

using namespace korvalin::testing_support;

class Identification : public SimulatedDevice, public ::testing::WithParamInterface<ModelPreset> {};

// 1234 and 87 are expected of every preset alike, so a preset with other power-on figures fails
// here.
TEST_P(Identification, VersionWordAndFirmwareComeBackAsConfigured) {
    PortConfig config = testConfig();
    config.identity = GetParam().identity;
    start(config);
    ASSERT_TRUE(resync());
    EXPECT_EQ(ReadVersion(kCom), GetParam().identity.versionWord);
    ASSERT_TRUE(resync());
    EXPECT_EQ(ReadMSPVersion(kCom), GetParam().identity.firmwareVersion);
    ASSERT_TRUE(resync());
    EXPECT_EQ(ReadPowerOnTime(kCom), 1234);
    ASSERT_TRUE(resync());
    EXPECT_EQ(ReadPowerOnCycles(kCom), 87);
}

INSTANTIATE_TEST_SUITE_P(EveryModel, Identification, ::testing::ValuesIn(modelPresets()),
                         [](const auto& p) {
                             std::string name(p.param.name);
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name. Names must also stay unique after the change:
                             // "a-b" and "a_b" would clash.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

// Sorts each preset into one of three groups. The family is tested first, so a preset with both an
// unknown family and new firmware counts only as the former. Firmware is judged by its high byte:
// 0x01FF still passes, 0x0200 does not. Several presets may share a type code, as the set keeps
// one of each.
TEST(Models, EveryTypeCodeAndBothRejectionsArePresent) {
    std::set<int> codes;
    int unknownFamily = 0;
    int newFirmware = 0;
    for (const auto& preset : modelPresets()) {
        const auto code = electronicsTypeOf(preset.identity.versionWord);
        if (!code) {
            ++unknownFamily;
        } else if ((preset.identity.firmwareVersion & 0xFF00) > 0x0100) {
            ++newFirmware;
        } else {
            codes.insert(*code);
        }
    }
    EXPECT_EQ(codes, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(unknownFamily, 1);
    EXPECT_EQ(newFirmware, 1);
    EXPECT_EQ(electronicsTypeOf(0x1210), 2);  // only bits 8..11 count
    EXPECT_EQ(electronicsTypeOf(0x01F5), 1);
}

struct BaudCase {
    int device;
    int host;
    bool answers;
};

class BaudRule : public SimulatedDevice, public ::testing::WithParamInterface<BaudCase> {};

// start() has set the long time-out, so the cases without an answer set the short one over it. The
// wrongBaud count then shows that the bytes arrived and were refused for their rate, which a dead
// link would not give.
TEST_P(BaudRule, AnswersOnlyAtItsOwnBaudRate) {
    PortConfig config = testConfig();
    config.baud = GetParam().device;
    start(config, GetParam().host);
    if (!GetParam().answers) {
        // Silence is the subject: waited out quickly.
        ASSERT_EQ(ConfigPort(kCom, kQuickTimeoutMs, GetParam().host), 0);
    }
    EXPECT_EQ(resync(), GetParam().answers);
    EXPECT_EQ(ReadStatus(kCom) >= 0, GetParam().answers);
    if (!GetParam().answers) {
        EXPECT_GT(port_->counters().wrongBaud, 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Identification, BaudRule,
                         ::testing::Values(BaudCase{38400, 38400, true}, BaudCase{9600, 9600, true},
                                           BaudCase{9600, 38400, false},
                                           BaudCase{38400, 9600, false}));

// The port stays open and is only configured anew, so a host can try one rate after another. The
// resync() after the switch clears the receive buffer first, and nothing left from the failed try
// can pass for the answer.
TEST_F(SimulatedDevice, HostSwitchingToTheRightBaudFindsTheDevice) {
    PortConfig config = testConfig();
    config.baud = 9600;
    start(config, 38400);
    ASSERT_EQ(ConfigPort(kCom, kQuickTimeoutMs, 38400), 0);
    EXPECT_FALSE(resync());
    ASSERT_EQ(ConfigPort(kCom, kTimeoutMs * 2, 9600), 0);
    EXPECT_TRUE(resync());
}

}  // namespace
}  // namespace korvalin::sim
