// The window live against paced simulated electronics for a long while, with faults injected
// as it runs: a small share of corrupted and dropped bytes all the time, bursts of stray bytes,
// silences of 2 s and a hang-up with a comeback every minute. Meanwhile it cycles through the
// four views and Acquire, Stop, Back and View, opens the engineering window, and answers every
// recovery prompt Yes (reconnect). It checks that the program stays up, recovers after every fault,
// and keeps its rings inside their capacity with their samples in order; it prints latency, memory
// and CPU beside their goals.
//
// soak_test --seconds S | --minutes N

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "core/acquisition/ring_control.h"
#include "process_figures.h"
#include "simulated_window.h"
#include "soak_figures.h"

using namespace korvalin;
using namespace korvalin::testing_support;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

constexpr int kCom = 1;
constexpr std::uint16_t kOrlaX = 0x0225;
// About 1 % of the frames (7 bytes on average) carry a flipped byte; fewer bytes go missing.
constexpr double kCorruptPerByte = 0.0015;
constexpr double kDropPerByte = 0.0005;
constexpr milliseconds kStep{800};  // between two clicks
constexpr milliseconds kSilence{2000};
constexpr milliseconds kHangUpFor{3000};
constexpr seconds kSilenceEvery{20};
constexpr seconds kHangUpEvery{60};
constexpr seconds kStrayEvery{15};
constexpr milliseconds kStrayBurst{1000};
constexpr seconds kRecoveryWithin{30};
constexpr milliseconds kLatencyTick{50};
constexpr milliseconds kEngineeringOpen{2000};
constexpr seconds kEngineeringWithin{10};
// How long the user reads the recovery prompt before answering; the prompt's modal loop handles
// events meanwhile, so the comeback of a pulled cable can happen while it is open.
constexpr milliseconds kReadingTime{500};
const QString kCommunicationError = QStringLiteral("CommunicationError");
const QString kViewingCaption = QStringLiteral("Viewing Buffered Data");

struct ViewStep {
    const char* button;
    MainView view;
    DataFileKind data;
};

constexpr ViewStep kViews[] = {
    {"EncoderSignalButton", MainView::EncoderSignal, DataFileKind::EncoderSignal},
    {"SignalStrengthButton", MainView::SignalStrength, DataFileKind::SignalStrength},
    {"PositionButton", MainView::EncoderPosition, DataFileKind::PositionVelocity},
    // "Back To Main" in a plot view.
    {"SetFrequencyButton", MainView::StatusAndSetup, DataFileKind::SetupStatus},
};

// Stop, Back, View (replay), Stop, Acquire: the acquisition controls in their usual order.
constexpr const char* kClicks[] = {"StopButton", "ReviewButton", "FastButton", "StopButton",
                                   "AcquireButton"};

double RunSeconds(int argc, char* argv[]) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0) {
            return std::atof(argv[i + 1]);
        }
        if (std::strcmp(argv[i], "--minutes") == 0) {
            return 60.0 * std::atof(argv[i + 1]);
        }
    }
    return 60.0;
}

class Soak {
  public:
    explicit Soak(double runSeconds) : seconds_(runSeconds) {}

    SoakFigures Run() {
        port_ = &sim_.Add(Paced());
        sim_.StartSimulator();
        KeepAnswersYes();
        if (!sim_.GoLive()) {
            figures_.failures.push_back("the first search found no electronics");
            return figures_;
        }
        StartLatencyProbe();
        clock_.start();
        cpuAtStart_ = ProcessCpuSeconds();
        port_->setFaults(BackgroundFaults(0));
        while (Elapsed() < seconds_) {
            Cycle();
        }
        Finish();
        return figures_;
    }

  private:
    sim::PortConfig Paced() {
        sim::PortConfig config = testing_support::Electronics(kCom, kOrlaX);
        config.pacing.paced = true;
        config.model.motion.kind = sim::MotionKind::Sweep;
        config.model.motion.span = 40.0;
        config.model.motion.periodSeconds = 6.0;
        return config;
    }

    static sim::Faults BackgroundFaults(int strayBytes) {
        sim::Faults faults;
        faults.corruptProbability = kCorruptPerByte;
        faults.dropProbability = kDropPerByte;
        faults.strayBytes = strayBytes;
        faults.seed = 7;
        return faults;
    }

    double Elapsed() const { return static_cast<double>(clock_.elapsed()) / 1000.0; }

    // Every recovery prompt is answered Yes (reconnect on the same port) after a moment's
    // reading.
    void KeepAnswersYes() {
        faultEnd_.setSingleShot(true);
        QObject::connect(&faultEnd_, &QTimer::timeout, [this] { endFault_(); });
        sim_.Prompts().whileOpen = [this](const QString& question) {
            if (question == kCommunicationError) {
                ++figures_.recoveryPrompts;
                SimulatedWindow::Pump(kReadingTime);
                sim_.Prompts().recoveryAnswers.push_back(RecoveryChoice::Reconnect);
            }
        };
    }

    void StartLatencyProbe() {
        latency_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&latency_, &QTimer::timeout, [this] {
            const double now = static_cast<double>(latencyClock_.nsecsElapsed()) / 1e6;
            if (lastTick_ > 0.0) {
                const double late = now - lastTick_ - static_cast<double>(kLatencyTick.count());
                double& worst = inFault_ ? figures_.maxFaultLatencyMs : figures_.maxEventLatencyMs;
                worst = std::max(worst, late);
            }
            lastTick_ = now;
        });
        latencyClock_.start();
        latency_.start(kLatencyTick);
    }

    // One step of the cycle: a fault when one is due, otherwise the next click.
    void Cycle() {
        const double now = Elapsed();
        if (now >= nextHangUp_) {
            nextHangUp_ += static_cast<double>(kHangUpEvery.count());
            // Every fault ends by a timer, not by a step after a wait: the recovery prompt and
            // the reconnection attempts run inside the wait, on this same thread.
            Fault(kHangUpFor, [this] {
                port_->hangUp();
                EndFaultAfter(kHangUpFor, [this] { port_->comeBack(); });
            });
        } else if (now >= nextSilence_) {
            nextSilence_ += static_cast<double>(kSilenceEvery.count());
            Fault(kSilence, [this] { port_->silenceFor(kSilence); });
        } else if (now >= nextStray_) {
            nextStray_ += static_cast<double>(kStrayEvery.count());
            Fault(kStrayBurst, [this] {
                port_->setFaults(BackgroundFaults(2));
                EndFaultAfter(kStrayBurst, [this] { port_->setFaults(BackgroundFaults(0)); });
            });
        } else {
            Click();
            Wait(kStep);
        }
        TakeMemoryBaseline();
    }

    void Click() {
        if (clickIndex_ == std::size(kClicks)) {
            clickIndex_ = 0;
            // After every round of the four views, the engineering window.
            if (viewIndex_ > 0 && viewIndex_ % std::size(kViews) == 0 && !engineeringDone_) {
                engineeringDone_ = true;
                Engineering();
                return;
            }
            engineeringDone_ = false;
            const ViewStep& next = kViews[viewIndex_++ % std::size(kViews)];
            if (sim_.SwitchTo(next.button, next.view)) {
                ++figures_.viewSwitches;
            }
            return;
        }
        auto* button = sim_.Find<QToolButton>(kClicks[clickIndex_++]);
        if (button != nullptr && button->isEnabled() && button->isVisible()) {
            button->click();
            ++figures_.acquisitionClicks;
        }
    }

    // View > Engineering Display: open until its boxes show a refresh and a little longer,
    // then closed, which restarts the view before it.
    void Engineering() {
        sim_.Find<QAction>("Engineering1")->trigger();
        auto* display = sim_.Find<QWidget>("EngineeringDisplay");
        auto* status = display != nullptr ? display->findChild<QLineEdit*>("statusbox") : nullptr;
        if (status == nullptr) {
            figures_.failures.push_back("the engineering window has no status box");
            return;
        }
        status->clear();
        const bool refreshed = SimulatedWindow::WaitFor(
            [&] { return display->isVisible() && !status->text().isEmpty(); }, kEngineeringWithin);
        Wait(kEngineeringOpen);
        display->close();
        const bool closed =
            SimulatedWindow::WaitFor([&] { return sim_.DispatcherIdle(); }, kEngineeringWithin) &&
            !display->isVisible();
        if (refreshed && closed) {
            ++figures_.engineeringOpens;
        } else {
            figures_.failures.push_back(std::string("the engineering window ") +
                                        (refreshed ? "did not close" : "showed no refresh") +
                                        " at " + std::to_string(Elapsed()) + " s");
        }
    }

    void EndFaultAfter(milliseconds after, std::function<void()> end) {
        endFault_ = std::move(end);
        faultEnd_.start(after);
    }

    // A fault while the view acquires live; recovered once live samples arrive again after it
    // has lasted its time.
    template <typename Inject>
    void Fault(milliseconds lasting, Inject inject) {
        MakeLive();
        ++figures_.faultsInjected;
        inFault_ = true;
        inject();
        Wait(lasting);
        const bool recovered = LiveSamplesArrive();
        inFault_ = false;
        if (recovered) {
            ++figures_.faultsRecovered;
        } else {
            figures_.failures.push_back(
                "no live samples " + std::to_string(kRecoveryWithin.count()) +
                " s after the fault at " + std::to_string(Elapsed()) + " s");
        }
    }

    void MakeLive() {
        for (const char* name : {"StopButton", "AcquireButton"}) {
            auto* button = sim_.Find<QToolButton>(name);
            if (button != nullptr && button->isEnabled() && button->isVisible()) {
                button->click();
                Wait(milliseconds(300));
            }
        }
    }

    bool LiveSamplesArrive() {
        TMainForm& window = sim_.Window();
        const auto moved = [&] {
            if (window.Device().Link() == nullptr || window.Device().Dispatch().DemoMode()) {
                return false;
            }
            const RingView ring = window.Device().Store().Ring(CurrentData());
            return ring.control.running && ring.control.fill.WriteIndex() != lastWriteIndex_;
        };
        lastWriteIndex_ = -1;
        if (window.Device().Link() != nullptr) {
            lastWriteIndex_ = window.Device().Store().Ring(CurrentData()).control.fill.WriteIndex();
        }
        const auto deadline = std::chrono::steady_clock::now() + kRecoveryWithin;
        while (std::chrono::steady_clock::now() < deadline) {
            Wait(milliseconds(100));
            if (moved()) {
                return true;
            }
        }
        return false;
    }

    DataFileKind CurrentData() {
        return static_cast<DataFileKind>(
            static_cast<int>(sim_.Window().Device().Dispatch().CurrentView()) % 4);
    }

    // Handles events for `duration`, checking the rings every 100 ms.
    void Wait(milliseconds duration) {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end) {
            SimulatedWindow::Pump(milliseconds(100));
            CheckRings();
            CheckReplay();
        }
    }

    // A replay (View) steps through the stored samples oldest first, adding each interval to
    // the review time: while one runs in the same view, that time never goes back.
    void CheckReplay() {
        TMainForm& window = sim_.Window();
        ElectronicsLink* link = window.Device().Link();
        if (link == nullptr || !window.windowTitle().endsWith(kViewingCaption)) {
            replayTime_.reset();
            return;
        }
        const float time = link->Store().Ring(CurrentData()).control.reviewTime;
        if (replayTime_ && replayView_ == window.Device().Dispatch().CurrentView()) {
            ++figures_.replayChecks;
            if (time < *replayTime_) {
                ++figures_.orderViolations;
            }
        }
        replayTime_ = time;
        replayView_ = window.Device().Dispatch().CurrentView();
    }

    void CheckRings() {
        ElectronicsLink* link = sim_.Window().Device().Link();
        if (link == nullptr) {
            return;
        }
        for (const DataFileKind kind : kDataFileKinds) {
            const RingView ring = link->Store().Ring(kind);
            const std::int32_t capacity = ring.Capacity();
            const auto inside = [capacity](std::int32_t index, std::int32_t low) {
                return index >= low && index <= capacity;
            };
            if (!inside(ring.control.fill.WriteIndex(), 0) ||
                !inside(ring.control.reviewIndex, -1) || !inside(ring.control.reviewCount, 0) ||
                !inside(ring.control.reviewLimit, 0)) {
                ++figures_.ringViolations;
            }
        }
    }

    // Stored samples in ring order, oldest first: every interval a finite, non-negative time.
    void CheckOrder() {
        ElectronicsLink* link = sim_.Window().Device().Link();
        if (link == nullptr) {
            return;
        }
        for (const DataFileKind kind : kDataFileKinds) {
            const RingView ring = link->Store().Ring(kind);
            const RingFill fill = ring.control.fill.Load();
            const std::int32_t count = StoredCount(fill, ring.Capacity());
            std::int32_t slot = OldestSlot(fill, ring.Capacity());
            for (std::int32_t i = 0; i < count; ++i) {
                const float interval = ring.interval[static_cast<std::size_t>(slot)];
                if (!std::isfinite(interval) || interval < 0.0f) {
                    ++figures_.orderViolations;
                }
                slot = NextSlot(slot, ring.Capacity());
            }
        }
    }

    // After the first minute (a third of a shorter run), once the program has settled.
    void TakeMemoryBaseline() {
        if (memoryBaseline_ || Elapsed() < std::min(60.0, seconds_ / 3.0)) {
            return;
        }
        memoryBaseline_ = CurrentResidentBytes();
        figures_.baselineAtSeconds = Elapsed();
    }

    void Finish() {
        // Back to live in the view it ended in, so that the order check sees a running ring.
        MakeLive();
        Wait(milliseconds(500));
        CheckOrder();
        figures_.seconds = Elapsed();
        figures_.cpuPercent =
            100.0 * (ProcessCpuSeconds() - cpuAtStart_) / std::max(figures_.seconds, 1.0);
        const std::optional<std::int64_t> memory = CurrentResidentBytes();
        if (memory && memoryBaseline_) {
            figures_.memoryGrowthMb = static_cast<double>(*memory - *memoryBaseline_) / 1e6;
        }
        const sim::Counters counters = port_->counters();
        const auto sent = static_cast<double>(counters.bytesSent);
        figures_.bytesSent = counters.bytesSent;
        figures_.bytesCorrupted = sent * kCorruptPerByte;
        figures_.bytesDropped = sent * kDropPerByte;
        figures_.brokenRequests = counters.badFrames;
        latency_.stop();
    }

    double seconds_;
    SimulatedWindow sim_;
    sim::Port* port_ = nullptr;
    SoakFigures figures_;
    QElapsedTimer clock_;
    QElapsedTimer latencyClock_;
    QTimer latency_;
    QTimer faultEnd_;
    std::function<void()> endFault_;
    double lastTick_ = 0.0;
    bool inFault_ = false;
    bool engineeringDone_ = false;
    std::optional<float> replayTime_;
    MainView replayView_ = MainView::StatusAndSetup;
    double cpuAtStart_ = 0.0;
    std::optional<std::int64_t> memoryBaseline_;
    std::size_t clickIndex_ = 0;
    std::size_t viewIndex_ = 0;
    std::int32_t lastWriteIndex_ = 0;
    // The first hang-up comes half-way through a one-minute run; silences and stray bursts
    // from early on.
    double nextHangUp_ = 30.0;
    double nextSilence_ = 10.0;
    double nextStray_ = 5.0;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    SoakFigures figures;
    {
        Soak soak(RunSeconds(argc, argv));
        figures = soak.Run();
    }
    std::fputs(Report(figures).c_str(), stdout);
    return Passed(figures) ? 0 : 1;
}
