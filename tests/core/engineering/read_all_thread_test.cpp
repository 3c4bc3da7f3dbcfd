// The engineering display's thread against simulated electronics: each complete refresh is
// shown once with the texts of its twenty values, a failed refresh shows nothing, and the
// fourth failed refresh in a row ends the thread with one recovery prompt.
#include "core/engineering/read_all_thread.h"
#include "core/acquisition/acquisition_control.h"
#include "identify_for_set_up.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/acquisition/acquisition_threads.h"
#include "core/electronics/electronics_link.h"
#include "core/threads/queued_main_thread_hop.h"
#include "recording_status_display.h"
#include "simulated_electronics.h"

namespace korvalin {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;
using testing_support::Electronics;
using testing_support::RecordingRecoveryPrompt;

constexpr int kReadAllCom = 6;

// Keeps a copy of the texts of each refresh, so the size of the list is the number of refreshes
// shown.
class RecordingEngineeringDisplay final : public EngineeringDisplay {
  public:
    void ShowEngineeringValues(const EngineeringTexts& texts) override { shown.push_back(texts); }
    std::vector<EngineeringTexts> shown;
};

class ReadAllThreadTest : public testing_support::SimulatedElectronics {
  protected:
    void Connect() {
        device_ = &Add(Electronics(kReadAllCom));
        Start();
        link_ = std::make_unique<ElectronicsLink>(store_, kReadAllCom, display_, clock_);
        std::string text;
        std::uint8_t type = 0;
        ASSERT_TRUE(testing_support::IdentifyForSetUp(*link_, text, type));
        // The factory gives the thread the fixture's own hop, display and prompt, which is why
        // TearDown() waits for the workers before these members go.
        threads_.SetReadAll([this](const LineAccess& line) {
            return std::make_unique<ReadAllThread>(hop_, line, engineering_, recovery_);
        });
        control_.SetLink(link_.get());
        control_.ShowElapsedOn(&status_);
    }
    // The order matters: ask for the stop, pump the hop so that a thread waiting on the main
    // thread can finish, shut the hop down, wait for the workers, and let the base class clean up
    // last. Without a link no thread was started, so the stop and the pumping are skipped.
    void TearDown() override {
        if (link_) {
            store_.RequestStop();
        }
        hop_.PumpUntil([this] { return !link_ || !store_.IsBusy(); }, seconds(10));
        hop_.Shutdown();
        EXPECT_TRUE(WorkerThread::WaitUntilAllEnded(seconds(10)));
        SimulatedElectronics::TearDown();
    }
    // Tests for at least this many, since further refreshes can arrive during one pump; false
    // means that 10 s passed first.
    bool ShownAtLeast(std::size_t refreshes) {
        return hop_.PumpUntil([&] { return engineering_.shown.size() >= refreshes; }, seconds(10));
    }
    bool Ended(std::chrono::milliseconds timeout = seconds(15)) {
        return hop_.PumpUntil([this] { return !store_.IsBusy(); }, timeout);
    }

    sim::Port* device_ = nullptr;
    QueuedMainThreadHop hop_;
    testing_support::RecordingStatusDisplay status_;
    RecordingEngineeringDisplay engineering_;
    RecordingRecoveryPrompt recovery_;
    AcquisitionThreadTable threads_;
    AcquisitionStore store_;
    // Declared after the store and the thread table because it is constructed from both.
    AcquisitionControl control_{store_, threads_};
    std::unique_ptr<ElectronicsLink> link_;
};

TEST_F(ReadAllThreadTest, ShowsEveryCompleteRefreshUntilStopped) {
    Connect();
    control_.StartReadAll();
    // Checked straight after the start without pumping, so the line has to be marked busy before
    // StartReadAll() returns.
    ASSERT_TRUE(store_.IsBusy());
    ASSERT_TRUE(ShownAtLeast(3));
    store_.RequestStop();
    ASSERT_TRUE(Ended());
    // The ending thread has taken the request back, so it can't stop the next start.
    EXPECT_FALSE(store_.Flags().stopRequested);
    EXPECT_EQ(recovery_.calls, 0);
    const EngineeringTexts& texts = engineering_.shown.back();
    EXPECT_EQ(texts[1], "0210");
    // The exact width also rules out the eight-digit fallback in a four-digit box, which a failed
    // read of -1 would produce.
    for (std::size_t item = 0; item < kEngineeringItemCount; ++item) {
        EXPECT_EQ(texts[item].size(), static_cast<std::size_t>(kEngineeringItems[item].hexDigits))
            << kEngineeringItems[item].box;
    }
}

TEST_F(ReadAllThreadTest, AStartWhileAnotherThreadOwnsTheLineIsRefused) {
    Connect();
    store_.Flags().busy = true;
    control_.StartReadAll();
    EXPECT_TRUE(store_.Flags().refused);
    // No real thread will clear the flag set by hand; left set, it would make TearDown() pump for
    // its full 10 s.
    store_.Flags().busy = false;
    hop_.Pump();
    EXPECT_TRUE(engineering_.shown.empty());
}

TEST_F(ReadAllThreadTest, AFailedRefreshShowsNothingAndTheReadsGoOn) {
    Connect();
    control_.StartReadAll();
    ASSERT_TRUE(ShownAtLeast(1));
    // Long enough for one failed refresh (13 syncs of 50 ms), short of four.
    device_->silenceFor(milliseconds(900));
    // A failed refresh takes about 13 x 50 = 650 ms, so four would need some 2600 ms and 900 ms
    // can't end the thread. The count is taken now so that the three refreshes awaited next come
    // on top of those already shown.
    const std::size_t before = engineering_.shown.size();
    ASSERT_TRUE(ShownAtLeast(before + 3));
    EXPECT_TRUE(store_.IsBusy());
    EXPECT_EQ(recovery_.calls, 0);
    EXPECT_GE(store_.Flags().failedTransactions, 1u);
}

TEST_F(ReadAllThreadTest, FourFailedRefreshesInARowEndTheThreadWithOneRecoveryPrompt) {
    Connect();
    control_.StartReadAll();
    ASSERT_TRUE(ShownAtLeast(1));
    device_->silenceFor(seconds(30));
    // The 20 s limit is shorter than the 30 s silence, so the thread has to end while the line is
    // still dead.
    ASSERT_TRUE(Ended(seconds(20)));
    const std::size_t shown = engineering_.shown.size();
    // Runs whatever is still queued for the main thread, so that a second prompt or a late refresh
    // would be counted below.
    hop_.Pump();
    EXPECT_EQ(recovery_.calls, 1);
    EXPECT_FALSE(store_.Flags().stopRequested);
    EXPECT_EQ(engineering_.shown.size(), shown);
    device_->silenceFor(milliseconds(0));
}

}  // namespace
}  // namespace korvalin
