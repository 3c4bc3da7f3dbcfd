// COM3 mapped to a fresh pseudo-terminal, opened and configured like the program does.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "bvcmds.h"
#include "pty_device.h"

namespace korvalin::testing_support {

inline constexpr int kPort = 3;
// Longer than the program's 100 ms: the scripted far end is a thread of this process, which a
// loaded machine can keep from the CPU, and these tests look at bytes, not at time-outs. The
// tests whose subject is a time-out set their own.
inline constexpr int kTimeoutMs = 400;

class OpenPortTest : public ::testing::Test {
  protected:
    void SetUp() override {
        device.mapAs(kPort);
        ASSERT_EQ(OpenPort(kPort), 0);
        ASSERT_EQ(ConfigPort(kPort, kTimeoutMs, 38400), 0);
    }
    void TearDown() override { ClosePort(kPort); }

    PtyDevice device;
};

// Names parameterised tests after the `name` field of their case.
struct ByName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& test) const {
        return test.param.name;
    }
};

template <typename Param>
class OpenPortParamTest : public OpenPortTest, public ::testing::WithParamInterface<Param> {};

}  // namespace korvalin::testing_support
