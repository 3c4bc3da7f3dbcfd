// The window answers while the electronics are searched for and while a reconnection identifies
// them: a timer on the main thread keeps firing, the splash tells which port is being tried, and
// no acquisition thread runs meanwhile. The longest gap between two ticks is printed for the
// record, beside the longest gap of a plain thread that only sleeps on the same cadence meanwhile:
// on a loaded machine that is the floor no window can beat. Whether the loop ran is decided by
// what the ticks saw, never by a time.

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "commands/connection_commands.h"
#include "core/electronics/search_texts.h"
#include "core/threads/worker_thread.h"
#include "dialogs/startup_form.h"
#include "platform/qt_text.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::Electronics;
using korvalin::testing_support::SimulatedWindow;
using std::chrono::milliseconds;

namespace {

constexpr int kSilentPorts = 32;
constexpr milliseconds kProbeInterval{5};
// Below the time-outs of identification, so that it succeeds, only slowly.
constexpr milliseconds kSlowAnswer{40};

// A timer on the main thread that notes, at every tick, what the window showed and whether a
// worker ran.
class Probe {
  public:
    explicit Probe(TMainForm& window) : window_(window) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
    }

    void Start() {
        timer_.start(kProbeInterval);
        sleeper_ = std::jthread([this](std::stop_token stop) { Sleep(stop); });
    }
    void Stop() {
        timer_.stop();
        sleeper_ = {};
    }
    // The longest gap of the plain sleeping thread.
    qint64 floorGapMs() const { return floorGapMs_.load(); }

    int ticks = 0;
    qint64 maxGapMs = 0;
    // Ports the splash named at a tick.
    std::set<int> portsSeen;
    // Ticks that found the splash with this text.
    int ticksShowing(const QString& text) const { return static_cast<int>(shown_.count(text)); }
    // An acquisition thread owned the line at a tick during the search or reconnection; the
    // most worker threads alive at one.
    bool lineTaken = false;
    int mostWorkers = 0;

  private:
    void Sleep(std::stop_token stop) {
        auto last = std::chrono::steady_clock::now();
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(kProbeInterval);
            const auto now = std::chrono::steady_clock::now();
            const auto gap = std::chrono::duration_cast<milliseconds>(now - last).count();
            floorGapMs_.store(std::max<qint64>(floorGapMs_.load(), gap));
            last = now;
        }
    }

    void Tick() {
        // From the first tick on: the window's first paint is not the search's.
        if (sinceLast_.isValid()) {
            maxGapMs = std::max(maxGapMs, sinceLast_.restart());
        } else {
            sinceLast_.start();
        }
        ++ticks;
        const TStartup& splash = window_.Startup();
        if (splash.isVisible()) {
            const QString text = splash.Text();
            shown_.insert(text);
            static const QRegularExpression polling(QStringLiteral("^Polling Com(\\d+)\\.\\.\\.$"));
            if (const auto match = polling.match(text); match.hasMatch()) {
                portsSeen.insert(match.captured(1).toInt());
            }
        }
        if (window_.Connection().SearchUnderway()) {
            lineTaken = lineTaken || window_.Device().Store().IsBusy();
            mostWorkers = std::max(mostWorkers, WorkerThread::Alive());
        }
    }

    TMainForm& window_;
    QTimer timer_;
    QElapsedTimer sinceLast_;
    std::multiset<QString> shown_;
    std::atomic<qint64> floorGapMs_{0};
    std::jthread sleeper_;
};

}  // namespace

class WindowAnswersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() { sim_.reset(); }

    // Every silent port takes the full time-outs of both baud rates: a search that blocked the
    // main thread would let the probe see none of them.
    void duringASearchOfSilentPorts() {
        for (int com = 1; com <= kSilentPorts; ++com) {
            sim::PortConfig config = Electronics(com);
            config.kind = sim::DeviceKind::Silent;
            sim_->Add(config);
        }
        sim_->StartSimulator();
        TMainForm& window = sim_->Window();
        sim_->Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};
        Probe probe(window);

        probe.Start();
        window.Connection().FindElectronics();
        QVERIFY(SimulatedWindow::WaitFor([&] { return !window.Connection().SearchUnderway(); },
                                         std::chrono::minutes(2)));
        probe.Stop();

        qInfo(
            "search of %d silent ports: %d ticks, longest gap between ticks %lld ms (a plain "
            "sleeping thread meanwhile: %lld ms)",
            kSilentPorts, probe.ticks, static_cast<long long>(probe.maxGapMs),
            static_cast<long long>(probe.floorGapMs()));
        QCOMPARE(sim_->Asked(QStringLiteral("CannotDetect")), 1);
        QVERIFY(window.Device().Dispatch().DemoMode());
        QVERIFY(!probe.lineTaken);
        QCOMPARE(probe.mostWorkers, 0);
        // Most ports were on the splash at a tick; a loaded machine may skip a few.
        QVERIFY2(probe.portsSeen.size() >= kSilentPorts / 2,
                 qPrintable(QStringLiteral("ports seen: %1").arg(probe.portsSeen.size())));
        QVERIFY(std::all_of(probe.portsSeen.begin(), probe.portsSeen.end(),
                            [](int port) { return port >= 1 && port <= 255; }));
    }

    // The electronics fall silent, come back slow while the recovery prompt is open, and Yes
    // identifies them again on the search's thread while the window answers.
    void duringASlowReconnection() {
        sim::Port& port = sim_->Add(Electronics(1));
        sim_->StartSimulator();
        QVERIFY(sim_->GoLive());
        TMainForm& window = sim_->Window();
        ElectronicsLink* const link = window.Device().Link();
        Probe probe(window);

        sim_->Prompts().recoveryAnswers = {RecoveryChoice::Reconnect};
        sim_->Prompts().whileOpen = [&](const QString&) {
            port.silenceFor(milliseconds(0));
            port.setFaults({.slowAnswers = kSlowAnswer});
            probe.Start();
        };
        port.silenceFor(std::chrono::minutes(1));
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return sim_->Asked(QStringLiteral("CommunicationError")) == 1; }));
        QVERIFY(SimulatedWindow::WaitFor([&] { return !window.Connection().SearchUnderway(); }));
        probe.Stop();
        port.setFaults({});

        const QString reconnecting = ToQString(kReconnectingText);
        qInfo(
            "slow reconnection: %d ticks while identifying, longest gap between ticks %lld ms "
            "(a plain sleeping thread meanwhile: %lld ms)",
            probe.ticksShowing(reconnecting), static_cast<long long>(probe.maxGapMs),
            static_cast<long long>(probe.floorGapMs()));
        QVERIFY(!window.Device().Dispatch().DemoMode());
        QCOMPARE(window.Device().Link(), link);
        QVERIFY(probe.ticksShowing(reconnecting) > 0);
        QVERIFY(probe.ticksShowing(QStringLiteral("Orla-c electronics found on COM1")) > 0);
        // The failed thread may still be ending at the first tick; it holds the line no more.
        QVERIFY(!probe.lineTaken);
        QVERIFY(SimulatedWindow::WaitFor([&] { return window.Device().Store().IsBusy(); }));
        QCOMPARE(sim_->Asked(QStringLiteral("CommunicationError")), 1);
    }

    // Yes in the close prompt while a port is being tried: the search ends after that port, and
    // nothing of it (no prompt, no live mode) comes after the exit.
    void exitDuringASearch() {
        for (int com = 1; com <= 2; ++com) {
            sim::PortConfig config = Electronics(com);
            config.kind = sim::DeviceKind::Silent;
            sim_->Add(config);
        }
        sim_->StartSimulator();
        // Shorter than a silent port's time-outs: the shutdown meets the search still running.
        sim_->SetShutdownPause(milliseconds(50));
        TMainForm& window = sim_->Window();
        QSignalSpy terminated(&window, &TMainForm::Terminated);

        window.Connection().FindElectronics();
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return window.Startup().Text() == QStringLiteral("Polling Com1..."); }));
        sim_->Prompts().confirmAnswers = {true};
        QVERIFY(!window.close());
        QVERIFY(SimulatedWindow::WaitFor([&] { return terminated.count() == 1; }));
        QVERIFY(!window.Connection().SearchUnderway());
        SimulatedWindow::Pump(milliseconds(300));
        QCOMPARE(sim_->Prompts().asked, QStringList{QStringLiteral("ConfirmClose")});
        QVERIFY(!window.Startup().isVisible());
    }
};

QTEST_MAIN(WindowAnswersTest)
#include "window_answers_test.moc"
