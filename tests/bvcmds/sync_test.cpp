// The sync rule: 13 attempts at 50 ms, the port's time-out restored afterwards.
#include <atomic>
#include <chrono>
#include <thread>

#include "korvalin_sim/answering_priority.h"
#include "port_fixture.h"

namespace korvalin::testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// Counts sync bytes and answers only the answerOn-th (0: never).
class SyncCounter {
  public:
    SyncCounter(const PtyDevice& device, int answerOn)
        : thread_([this, &device, answerOn] {
              sim::AnswerPromptly();
              // Once asked to stop, it still reads until the line has been quiet for one read:
              // the library's call has returned by then, so every byte it wrote is counted.
              for (;;) {
                  const Bytes got = device.receive(64, 20ms);
                  for (uint8_t b : got) {
                      if (b == 0x80 && ++count_ == answerOn) {
                          device.send({0x90});
                      }
                  }
                  if (got.empty() && stop_) {
                      return;
                  }
              }
          }) {}
    ~SyncCounter() { finish(); }
    int finish() {
        if (thread_.joinable()) {
            stop_ = true;
            thread_.join();
        }
        return count_;
    }

  private:
    std::atomic<bool> stop_{false};
    std::atomic<int> count_{0};
    std::thread thread_;
};

constexpr int kOwnTimeoutMs = 250;

class SyncTest : public OpenPortTest {
  protected:
    void SetUp() override {
        OpenPortTest::SetUp();
        ASSERT_EQ(ConfigPort(kPort, kOwnTimeoutMs, 9600), 0);
    }
    void expectOwnConfig() {
        int timeout = 0, baud = 0;
        ASSERT_EQ(GetPortConfig(kPort, &timeout, &baud), 0);
        EXPECT_EQ(timeout, kOwnTimeoutMs);
        EXPECT_EQ(baud, 9600);
    }
};

TEST_F(SyncTest, SilentLineGetsThirteenAttemptsOfFiftyMilliseconds) {
    SyncCounter counter(device, 0);
    const auto start = Clock::now();
    EXPECT_EQ(DoSynchronize(kPort), 0);
    const auto elapsed = Clock::now() - start;
    EXPECT_EQ(counter.finish(), 13);
    // Every attempt waits out its 50 ms, none waits out the port's own 250 ms.
    EXPECT_GE(elapsed, 13 * 50ms);
    EXPECT_LT(elapsed, 13 * 250ms);
    expectOwnConfig();
}

class SyncOnAttemptTest : public SyncTest, public ::testing::WithParamInterface<int> {};

TEST_P(SyncOnAttemptTest, StopsAtTheFirstAnswer) {
    SyncCounter counter(device, GetParam());
    EXPECT_EQ(DoSynchronize(kPort), 1);
    EXPECT_EQ(counter.finish(), GetParam());
    expectOwnConfig();
}

INSTANTIATE_TEST_SUITE_P(Attempts, SyncOnAttemptTest, ::testing::Values(1, 2, 7, 13));

TEST_F(SyncTest, StaleBytesDoNotCountAsAnAnswer) {
    device.queue({0x90, 0x90});  // left over from an earlier exchange: cleared first
    SyncCounter counter(device, 3);
    EXPECT_EQ(DoSynchronize(kPort), 1);
    EXPECT_EQ(counter.finish(), 3);
}

TEST_F(SyncTest, SyncBeforeATransferAlsoRestoresTheTimeout) {
    SyncCounter counter(device, 0);
    EXPECT_EQ(SyncAndWrite(kPort, 0, 0x1234), 0);
    EXPECT_EQ(counter.finish(), 13);  // and no write request after the failed sync
    expectOwnConfig();
}

}  // namespace
}  // namespace korvalin::testing_support
