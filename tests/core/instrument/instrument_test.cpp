// The instrument: it adopts what the search found (link and model), hands each new thread the
// line it is to read, replays and saves without any electronics, and reads the information.
#include "core/instrument/instrument.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <vector>

#include "simulated_electronics.h"

namespace korvalin {
namespace {

using testing_support::Electronics;
using testing_support::NotElectronics;

struct Created {
    DataFileKind view;
    AcquisitionMode mode;
    std::int32_t port;
    std::uint8_t typeCode;
};

class InstrumentTest : public testing_support::SimulatedElectronics {
  protected:
    InstrumentTest() {
        for (const DataFileKind view : kDataFileKinds) {
            // The line each start would hand over; no thread, so nothing owns the line after.
            instrument_.Threads().Set(
                view, [this, view](AcquisitionMode mode, const LineAccess& line) {
                    EXPECT_EQ(&line.store, &instrument_.Store());
                    created_.push_back({view, mode, line.port, line.typeCode});
                    return std::unique_ptr<WorkerThread>();
                });
        }
    }

    // Runs the search on its thread and takes what it found. A search the loaded machine let
    // time out is made again: the search's own tests look at misses, not this one.
    ElectronicsSearch::Outcome Search() {
        ElectronicsSearch::Outcome outcome;
        for (int attempt = 0; attempt < 3 && !outcome.result.found; ++attempt) {
            std::promise<void> finished;
            instrument_.StartSearch({[](int) {}, [&finished] { finished.set_value(); }});
            EXPECT_EQ(finished.get_future().wait_for(std::chrono::seconds(30)),
                      std::future_status::ready);
            outcome = instrument_.TakeSearchOutcome();
        }
        return outcome;
    }

    Instrument instrument_{display_, clock_};
    std::vector<Created> created_;
};

TEST_F(InstrumentTest, ASearchHandsItsLinkAndModelToTheInstrumentAndItsThreads) {
    Add(NotElectronics(1, sim::DeviceKind::Silent));
    Add(Electronics(2, 0x0210, 0x0103, 9600));
    Start();

    const AcquisitionStore* before = &instrument_.Store();
    const ElectronicsSearch::Outcome outcome = Search();
    ASSERT_TRUE(outcome.result.found);
    EXPECT_EQ(outcome.link, nullptr);  // the instrument holds it now
    ASSERT_NE(instrument_.Link(), nullptr);
    EXPECT_EQ(instrument_.Link()->PortNumber(), 2);
    EXPECT_EQ(instrument_.ElectronicsType(), outcome.result.typeCode);
    EXPECT_NE(&instrument_.Store(), before);  // a search starts from empty data sets

    instrument_.Acquisition().ControlAcquisition(DataFileKind::PositionVelocity,
                                                 AcquisitionAction::Acquire);
    ASSERT_EQ(created_.size(), 1u);
    EXPECT_EQ(created_[0].mode, AcquisitionMode::Live);
    EXPECT_EQ(created_[0].port, 2);
    EXPECT_EQ(created_[0].typeCode, outcome.result.typeCode);

    const std::optional<ElectronicsInfo> info = instrument_.ReadInformation();
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->portNumber, 2);
    EXPECT_EQ(info->baudRate, 9600);
    EXPECT_EQ(info->typeCode, outcome.result.typeCode);
    instrument_.Disconnect();
    EXPECT_EQ(instrument_.Link(), nullptr);
}

// Loaded or stored samples replay and stop with no electronics at all; a live start has
// nothing to read from and starts nothing.
TEST_F(InstrumentTest, WithoutElectronicsOnlyReplaysStart) {
    RingControl& ring = instrument_.Store().SetupStatus().control;
    ring.fill.Store({5, false});
    ring.reviewIndex = 1;
    ring.reviewCount = 3;
    AcquisitionControl& acquisition = instrument_.Acquisition();

    acquisition.ControlAcquisition(DataFileKind::SetupStatus, AcquisitionAction::Acquire);
    EXPECT_TRUE(created_.empty());
    acquisition.ControlAcquisition(DataFileKind::SetupStatus, AcquisitionAction::View);
    ASSERT_EQ(created_.size(), 1u);
    EXPECT_EQ(created_[0].mode, AcquisitionMode::Replay);
    EXPECT_EQ(created_[0].port, kNoPort);
    acquisition.StartReadAll();  // no registers to read without electronics
    EXPECT_EQ(created_.size(), 1u);
    EXPECT_FALSE(instrument_.ReadInformation().has_value());
}

TEST_F(InstrumentTest, IdentifyOnOnePortClosesItWhenNothingAnswers) {
    Add(NotElectronics(1, sim::DeviceKind::Silent));
    Add(Electronics(2));
    Start();
    std::string found;
    EXPECT_FALSE(instrument_.IdentifyOn(1, found));
    ASSERT_NE(instrument_.Link(), nullptr);
    EXPECT_FALSE(instrument_.Link()->PortOpen());
    EXPECT_TRUE(instrument_.IdentifyOn(2, found) || instrument_.IdentifyOn(2, found));
    EXPECT_EQ(found, "Orla-c electronics found on COM2");
    EXPECT_TRUE(instrument_.Link()->PortOpen());
    instrument_.Disconnect();
}

// The final stop holds for every later start, and the parts go once no worker is left.
TEST_F(InstrumentTest, AfterTheFinalStopNothingStartsAndTheLinkIsReleased) {
    Add(Electronics(1));
    Start();
    std::string found;
    ASSERT_TRUE(instrument_.IdentifyOn(1, found) || instrument_.IdentifyOn(1, found));
    instrument_.RequestFinalStop();
    instrument_.Acquisition().ControlAcquisition(DataFileKind::SetupStatus,
                                                 AcquisitionAction::Acquire);
    EXPECT_TRUE(created_.empty());
    EXPECT_TRUE(instrument_.Store().Flags().stopRequested);
    instrument_.Link()->Disconnect();
    EXPECT_TRUE(instrument_.ReleaseAfterWorkers(std::chrono::seconds(5)));
    EXPECT_EQ(instrument_.Link(), nullptr);
}

}  // namespace
}  // namespace korvalin
