// The dispatcher: one pending slot whose newest request wins, performed only once no thread owns
// the serial line, the search it runs on request, and a view switch whose start is refused.

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <optional>
#include <vector>

#include "core/acquisition/data_sets.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::SimulatedWindow;

Q_DECLARE_METATYPE(korvalin::PendingAction)

namespace {

constexpr int kCom = 3;
// Enough stored samples that stepping back has somewhere to go.
constexpr std::int32_t kSomeSamples = 8;

// What the dispatcher finds on each tick of its timer, seen before it handles the tick: the
// pending action and whether a thread owned the line. A tick with the line free performs.
class TickRecorder : public QObject {
  public:
    struct Tick {
        std::optional<PendingAction> pending;
        bool busy;
    };

    TickRecorder(QTimer& timer, TMainForm& window) : window_(window) {
        timer.installEventFilter(this);
    }

    std::vector<Tick> ticks;

    std::vector<PendingAction> Performed() const {
        std::vector<PendingAction> performed;
        for (const Tick& tick : ticks) {
            if (!tick.busy && tick.pending) {
                performed.push_back(*tick.pending);
            }
        }
        return performed;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer) {
            const ElectronicsLink* link = window_.Device().Link();
            ticks.push_back(
                {window_.Device().Dispatch().Pending(), link != nullptr && link->Store().IsBusy()});
        }
        return false;
    }

  private:
    TMainForm& window_;
};

// The status view's thread takes the line back at the moment the dispatcher starts the new
// view: between the dispatcher's look at `busy` and the new view's start, as a thread that has
// not yet ended would hold it. The dispatcher's start enables SetFrequencyButton just before
// it asks the link; that is where this steps in, once.
class LineTaker : public QObject {
  public:
    LineTaker(QTimer& dispatcherTimer, QToolButton& frequencyButton, TMainForm& window)
        : timer_(dispatcherTimer), button_(frequencyButton), window_(window) {
        timer_.installEventFilter(this);
        button_.installEventFilter(this);
    }

    bool took = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        Instrument& instrument = window_.Device();
        if (watched == &timer_ && event->type() == QEvent::Timer && !instrument.Store().IsBusy()) {
            armed_ = !took;
        } else if (watched == &button_ && event->type() == QEvent::EnabledChange && armed_ &&
                   button_.isEnabled()) {
            armed_ = false;
            took = true;
            instrument.Acquisition().ControlAcquisition(DataFileKind::SetupStatus,
                                                        AcquisitionAction::Acquire);
        }
        return false;
    }

  private:
    QTimer& timer_;
    QToolButton& button_;
    TMainForm& window_;
    bool armed_ = false;
};

const char* const kViewControls[] = {
    "SetFrequencyButton", "EncoderSignalButton", "SignalStrengthButton", "PositionButton",
    "AcquireButton",      "StopButton",          "ReviewButton",         "FastButton",
    "CenterIndexButton",  "ResetAlarmsButton",   "AlarmHistoryButton",
};

}  // namespace

class DispatcherTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;

    TMainForm& Window() { return sim_->Window(); }
    QTimer& DispatcherTimer() { return *sim_->Find<QTimer>("ReadWriteTimer"); }
    void Click(const char* name) { sim_->Find<QToolButton>(name)->click(); }
    RingControl& Ring(DataFileKind kind) { return Window().Device().Store().Ring(kind).control; }
    bool Performed() { return sim_->DispatcherIdle(); }

    // The window live in the Status and Setup view, its thread storing samples.
    [[nodiscard]] bool GoLive() {
        sim_->Add(testing_support::Electronics(kCom));
        sim_->StartSimulator();
        return SimulatedWindow::Search(Window()) && !Window().Device().Dispatch().DemoMode() &&
               Window().Device().Link() != nullptr && SimulatedWindow::WaitFor([&] {
                   return Ring(DataFileKind::SetupStatus).fill.WriteIndex() > kSomeSamples;
               });
    }

    [[nodiscard]] bool StopLiveView() {
        Click("StopButton");
        return SimulatedWindow::WaitFor([&] { return Performed(); }) &&
               !Window().Device().Store().IsBusy();
    }

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() { sim_.reset(); }

    // A second request within the first one's interval replaces it and starts its own
    // interval: only the second is performed, once.
    void newestRequestWins_data() {
        QTest::addColumn<QString>("second");
        QTest::addColumn<PendingAction>("pending");
        QTest::addColumn<int>("interval");
        QTest::newRow("Stop, then Signal Strength")
            << "SignalStrengthButton" << PendingAction::ShowSignalStrength << 800;
        QTest::newRow("Stop, then View") << "FastButton" << PendingAction::ViewBuffer << 300;
    }
    void newestRequestWins() {
        QFETCH(QString, second);
        QFETCH(PendingAction, pending);
        QFETCH(int, interval);
        QVERIFY(GoLive());
        TickRecorder recorder(DispatcherTimer(), Window());

        Click("StopButton");
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::StopDisplay);
        QCOMPARE(DispatcherTimer().interval(), 200);
        Click(second.toLatin1().constData());
        QCOMPARE(Window().Device().Dispatch().Pending(), pending);
        QVERIFY(DispatcherTimer().isActive());
        QCOMPARE(DispatcherTimer().interval(), interval);

        QVERIFY(SimulatedWindow::WaitFor([&] { return Performed(); }));
        QCOMPARE(recorder.Performed(), std::vector<PendingAction>{pending});
        // Nothing is left over to perform later.
        SimulatedWindow::Pump(std::chrono::milliseconds(400));
        QCOMPARE(recorder.Performed().size(), std::size_t{1});
    }

    // A command from the menus replaces a view switch before it was performed: the window stays
    // on the view it shows, with its controls back, instead of waiting for a switch that will
    // not come.
    void replacedSwitchLeavesTheWindowUsable() {
        QVERIFY(GoLive());
        Click("SignalStrengthButton");
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::SignalStrength);
        QVERIFY(!sim_->Find<QToolButton>("AcquireButton")->isEnabled());

        sim_->Find<QAction>("SetupandStatus1")->trigger();  // Clear Data Buffers, Ctrl+M
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::ClearBuffers);
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        for (const char* name : {"AcquireButton", "StopButton", "SignalStrengthButton"}) {
            QVERIFY2(sim_->Find<QToolButton>(name)->isEnabled(), name);
        }
        QVERIFY(QApplication::overrideCursor() == nullptr);

        QVERIFY(SimulatedWindow::WaitFor([&] { return Performed(); }));
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        // The status view runs again after the clear.
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return Ring(DataFileKind::SetupStatus).fill.WriteIndex() > kSomeSamples; }));
    }

    // F6, then a menu command before the engineering window shows: the opening is replaced, so
    // the window stays on the view it shows, the hourglass goes, and F6 opens the window again.
    void replacedOpeningOfTheEngineeringWindowLeavesTheWindowUsable() {
        QVERIFY(GoLive());
        auto engineeringShown = [&] {
            const auto* engineering = Window().findChild<QWidget*>("EngineeringDisplay");
            return engineering != nullptr && engineering->isVisible();
        };
        sim_->Find<QAction>("Engineering1")->trigger();
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::OpenEngineering);
        QVERIFY(QApplication::overrideCursor() != nullptr);

        sim_->Find<QAction>("All1")->trigger();  // Clear Data Buffers > All, Ctrl+A
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::ClearBuffers);
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(SimulatedWindow::WaitFor([&] { return Performed(); }));
        QVERIFY(!engineeringShown());
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return Ring(DataFileKind::SetupStatus).fill.WriteIndex() > kSomeSamples; }));

        sim_->Find<QAction>("Engineering1")->trigger();
        QVERIFY(SimulatedWindow::WaitFor([&] { return engineeringShown(); }));
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::Engineering);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Yes in the recovery prompt while a worker still owns the line: the worker is asked to
    // stop and the reconnection waits for it, instead of failing at once and asking again with
    // nothing sent.
    void yesWhileAWorkerOwnsTheLineReconnectsOnceItHasEnded() {
        QVERIFY(GoLive());
        ElectronicsLink* const link = Window().Device().Link();
        QVERIFY(Window().Device().Store().IsBusy());
        sim_->Prompts().recoveryAnswers = {RecoveryChoice::Reconnect};
        Window().RecoverCommunication();
        QCOMPARE(sim_->Asked(QStringLiteral("CommunicationError")), 1);
        const std::int32_t before = Ring(DataFileKind::SetupStatus).fill.WriteIndex();
        QVERIFY(SimulatedWindow::WaitFor([&] {
            return Window().Device().Store().IsBusy() &&
                   Ring(DataFileKind::SetupStatus).fill.WriteIndex() > before + kSomeSamples;
        }));
        QCOMPARE(Window().Device().Link(), link);
        QVERIFY(!Window().Device().Dispatch().DemoMode());
        SimulatedWindow::Pump(std::chrono::milliseconds(500));
        QCOMPARE(sim_->Asked(QStringLiteral("CommunicationError")), 1);
        QCOMPARE(sim_->Prompts().unexpected, QStringList());
    }

    // While a thread owns the line every tick leaves the timer running and performs nothing;
    // the first tick after the line is free performs.
    void waitsWhileTheLineIsBusy() {
        QVERIFY(GoLive());
        QVERIFY(StopLiveView());
        RingControl& ring = Ring(DataFileKind::SetupStatus);
        TickRecorder recorder(DispatcherTimer(), Window());

        Window().Device().Store().Flags().busy = true;  // a thread owns the line
        Click("ReviewButton");
        QVERIFY(SimulatedWindow::WaitFor([&] { return recorder.ticks.size() >= 3; }));
        QVERIFY(DispatcherTimer().isActive());
        QVERIFY(recorder.Performed().empty());
        QCOMPARE(ring.reviewCount.load(), 0);
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::StepBack);

        Window().Device().Store().Flags().busy = false;
        QVERIFY(SimulatedWindow::WaitFor([&] { return Performed(); }));
        QCOMPARE(recorder.Performed(), std::vector<PendingAction>{PendingAction::StepBack});
        QVERIFY(ring.reviewCount > 0);
        QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::StatusAndSetup),
                 AcquisitionAction::Stop);
    }

    // The old view's thread still owns the line when the new view is to start: the link refuses
    // the start, and the window stays on the old view, lets its thread run on and gives the
    // controls back.
    void refusedSwitchIsUndone() {
        QVERIFY(GoLive());
        LineTaker taker(DispatcherTimer(), *sim_->Find<QToolButton>("SetFrequencyButton"),
                        Window());

        Click("EncoderSignalButton");
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::EncoderSignal);
        QVERIFY(SimulatedWindow::WaitFor([&] { return Performed(); }));
        QVERIFY(taker.took);

        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::EncoderSignal),
                 AcquisitionAction::Acquire);
        QVERIFY(!Ring(DataFileKind::EncoderSignal).running);
        QCOMPARE(Ring(DataFileKind::EncoderSignal).fill.WriteIndex(), 0);
        // The status layout stays on screen.
        QCOMPARE(sim_->Find<QToolButton>("SetFrequencyButton")->text(),
                 QStringLiteral("Set Frequency"));
        QCOMPARE(sim_->Find<QToolButton>("CenterIndexButton")->text(),
                 QStringLiteral("Center Index"));
        for (const char* name : kViewControls) {
            QVERIFY2(sim_->Find<QToolButton>(name)->isEnabled(), name);
        }
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // The status view's thread runs on: new samples keep arriving.
        QVERIFY(Window().Device().Store().IsBusy());
        const std::int32_t before = Ring(DataFileKind::SetupStatus).fill.WriteIndex();
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return Ring(DataFileKind::SetupStatus).fill.WriteIndex() != before; }));
    }

    // Tools > Search, enabled in demonstration mode: a search 500 ms later finds the
    // electronics that have appeared meanwhile.
    void searchOnRequest() {
        sim_->Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};
        QVERIFY(SimulatedWindow::Search(Window()));
        QVERIFY(Window().Device().Dispatch().DemoMode());
        sim_->Add(testing_support::Electronics(kCom));
        sim_->StartSimulator();

        QAction* search = sim_->Find<QAction>("SearchForElectronics1");
        QVERIFY(search->isEnabled());
        search->trigger();
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::SearchElectronics);
        QCOMPARE(DispatcherTimer().interval(), 500);
        QVERIFY(SimulatedWindow::WaitFor([&] { return Performed(); }));

        QVERIFY(!Window().Device().Dispatch().DemoMode());
        QCOMPARE(Window().Device().Link()->PortNumber(), kCom);
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return Ring(DataFileKind::SetupStatus).fill.WriteIndex() > 0; }));
        QVERIFY(sim_->Prompts().unexpected.isEmpty());
    }
};

QTEST_MAIN(DispatcherTest)
#include "dispatcher_test.moc"
