#pragma once
// Simulated electronics, a link to them and recording plots, for the tests of the plot views'
// threads. A test either drives a thread step by step on its own thread (the hop then runs
// every Synchronize at once) or starts it through the acquisition control and pumps the hop.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bvcmds.h"
#include "core/acquisition/acquisition_control.h"
#include "core/acquisition/acquisition_threads.h"
#include "core/electronics/electronics_link.h"
#include "core/electronics/position_sign.h"
#include "core/electronics/sync_check.h"
#include "core/plots/plot_threads.h"
#include "core/threads/queued_main_thread_hop.h"
#include "core/views/status/status_display.h"
#include "identify_for_set_up.h"
#include "recording_plots.h"
#include "simulated_electronics.h"

namespace korvalin::testing_support {

class PlotThreadTest : public SimulatedElectronics {
  protected:
    static constexpr int kCom = 3;

    class NoElapsedTime final : public ElapsedTimeDisplay {
      public:
        void ShowElapsedTime(float) override {}
    };

    // A link to electronics on kCom whose head stands still (or moves as `motion` says).
    void Connect(const sim::Motion& motion = sim::Motion{}) {
        sim::PortConfig config = Electronics(kCom);
        config.model.motion = motion;
        device_ = &Add(config);
        Start();
        link_ = std::make_unique<ElectronicsLink>(store_, kCom, display_, clock_);
        std::string text;
        std::uint8_t type = 0;
        ASSERT_TRUE(testing_support::IdentifyForSetUp(*link_, text, type));
        ASSERT_TRUE(SyncCheck(kCom));
        std::int32_t word = 0;
        ASSERT_EQ(ReadPosition(kCom, &word), 0);
        rawPosition_ = ExtendPositionSign(word, type);
        Attach();
    }

    // A link without a port: enough for replays, which never touch the line.
    void Offline() {
        link_ = std::make_unique<ElectronicsLink>(store_, kCom, display_, clock_);
        Attach();
    }

    // The still head's next reading becomes `position` by moving the zero.
    void ReadAs(std::int32_t position) { store_.Flags().zeroOffset = rawPosition_ - position; }

    // Pumps the hop until the running thread has ended and deleted itself (real time, at most
    // 10 s each), as the program does before it releases what the thread refers to.
    bool PumpUntilIdle() {
        return hop_.PumpUntil([this] { return !store_.Flags().busy; }, std::chrono::seconds(10)) &&
               WorkerThread::WaitUntilAllEnded(std::chrono::seconds(10));
    }

    QueuedMainThreadHop hop_;
    AcquisitionStore store_;
    std::unique_ptr<ElectronicsLink> link_;
    sim::Port* device_ = nullptr;
    std::int32_t rawPosition_ = 0;
    RecordingSignalPlot signalPlot_;
    RecordingStrengthPlot strengthPlot_;
    RecordingPositionPlot positionPlot_;
    RecordingRecoveryPrompt prompt_;
    AcquisitionThreadTable threads_;
    AcquisitionControl control_{store_, threads_};
    NoElapsedTime elapsed_;

  private:
    void Attach() {
        RegisterPlotThreads(threads_, hop_, signalPlot_, strengthPlot_, positionPlot_, prompt_,
                            clock_);
        control_.SetLink(link_.get());
        control_.ShowElapsedOn(&elapsed_);
    }
};

}  // namespace korvalin::testing_support
