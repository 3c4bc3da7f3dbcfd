// The search and the reconnection's identification on their own thread: what they tell while
// they run, what the owner gets afterwards, readouts that reach the display only on the owner's
// thread, and a stop that ends a long search early.
#include "core/electronics/electronics_search.h"
#include "identify_for_set_up.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "simulated_electronics.h"

namespace korvalin {
namespace {

using testing_support::Electronics;
using testing_support::NotElectronics;

// What the worker told, as the owner sees it: the ports polled and whether it has finished.
class Told {
  public:
    ElectronicsSearch::Callbacks Callbacks() {
        return {[this](int port) {
                    const std::lock_guard lock(mutex_);
                    polled_.push_back(port);
                    threads_.push_back(std::this_thread::get_id());
                    changed_.notify_all();
                },
                [this] {
                    const std::lock_guard lock(mutex_);
                    finished_ = true;
                    changed_.notify_all();
                }};
    }
    // Real time: the identification's library time-outs are real.
    bool WaitFinished() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return finished_; });
    }
    bool WaitPolled(std::size_t count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30),
                                 [&] { return polled_.size() >= count; });
    }
    std::vector<int> Polled() {
        const std::lock_guard lock(mutex_);
        return polled_;
    }
    bool AllOn(std::thread::id thread) {
        const std::lock_guard lock(mutex_);
        for (const std::thread::id id : threads_) {
            if (id != thread) {
                return false;
            }
        }
        return true;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> polled_;
    std::vector<std::thread::id> threads_;
    bool finished_ = false;
};

class ElectronicsSearchTest : public testing_support::SimulatedElectronics {
  protected:
    AcquisitionStore store_;
    Told told_;
};

TEST_F(ElectronicsSearchTest, FindsOnItsThreadAndShowsTheReadoutsWhenTaken) {
    Add(NotElectronics(1, sim::DeviceKind::Silent));
    Add(Electronics(2, 0x0210, 0x0103, 9600));
    Start();
    ElectronicsSearch search(display_, clock_);

    search.Search(store_, told_.Callbacks());
    EXPECT_TRUE(search.Underway());
    ASSERT_TRUE(told_.WaitFinished());
    EXPECT_TRUE(display_.shown.empty());  // held until the owner takes the outcome
    EXPECT_TRUE(search.Underway());

    const ElectronicsSearch::Outcome outcome = search.TakeOutcome();
    EXPECT_FALSE(search.Underway());
    EXPECT_EQ(told_.Polled(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(told_.AllOn(std::this_thread::get_id()));
    ASSERT_TRUE(outcome.result.found);
    EXPECT_FALSE(outcome.stopped);
    EXPECT_EQ(outcome.result.foundText, "Orla-c electronics found on COM2");
    ASSERT_NE(outcome.link, nullptr);
    EXPECT_EQ(outcome.link->PortNumber(), 2);
    EXPECT_TRUE(outcome.link->PortOpen());
    EXPECT_EQ(display_.shown.size(), 2u);

    // Released, the display passes the link's later readouts straight through.
    ASSERT_TRUE(outcome.link->ReadSettings());
    EXPECT_EQ(display_.shown.size(), 4u);
}

// Silent ports each take their full time-outs: a stop ends the search after the port being tried,
// both through Stop and through the destructor.
TEST_F(ElectronicsSearchTest, AStopEndsALongSearchEarly) {
    for (int com = 1; com <= 32; ++com) {
        Add(NotElectronics(com, sim::DeviceKind::Silent));
    }
    Start();
    {
        ElectronicsSearch search(display_, clock_);
        search.Search(store_, told_.Callbacks());
        ASSERT_TRUE(told_.WaitPolled(1));
        search.Stop();
        const ElectronicsSearch::Outcome outcome = search.TakeOutcome();
        EXPECT_TRUE(outcome.stopped);
        EXPECT_FALSE(outcome.result.found);
        EXPECT_LT(told_.Polled().size(), 32u);
        ASSERT_NE(outcome.link, nullptr);
        EXPECT_FALSE(outcome.link->PortOpen());
    }
    Told again;
    {
        ElectronicsSearch search(display_, clock_);
        search.Search(store_, again.Callbacks());
        ASSERT_TRUE(again.WaitPolled(1));
    }  // joined here
    EXPECT_LT(again.Polled().size(), 32u);
    EXPECT_TRUE(again.WaitFinished());
}

TEST_F(ElectronicsSearchTest, ReconnectionHandsTheSameLinkBack) {
    struct Case {
        const char* name;
        bool answers;
        bool heldOpen;
    };
    const Case cases[] = {
        {"electronics there, port closed", true, false},
        {"electronics there, port held open", true, true},
        {"silence, port held open", false, true},
    };
    sim::Port& port = Add(Electronics(1));
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto link = std::make_unique<ElectronicsLink>(store_, 1, display_, clock_);
        if (c.heldOpen) {
            std::string text;
            std::uint8_t type = 0;
            ASSERT_TRUE(testing_support::IdentifyForSetUp(*link, text, type));
        }
        port.silenceFor(c.answers ? std::chrono::milliseconds(0) : std::chrono::minutes(1));
        ElectronicsLink* const given = link.get();
        Told told;
        ElectronicsSearch search(display_, clock_);
        search.Reconnect(std::move(link), told.Callbacks());
        ASSERT_TRUE(told.WaitFinished());
        const ElectronicsSearch::Outcome outcome = search.TakeOutcome();
        EXPECT_EQ(outcome.link.get(), given);
        EXPECT_EQ(outcome.result.found, c.answers);
        EXPECT_TRUE(told.Polled().empty());
        if (c.answers) {
            EXPECT_EQ(outcome.result.foundText, "Orla-c electronics found on COM1");
        }
        outcome.link->Disconnect();
    }
    port.silenceFor(std::chrono::milliseconds(0));
}

}  // namespace
}  // namespace korvalin
