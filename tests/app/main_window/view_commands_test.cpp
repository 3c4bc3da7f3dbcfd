// The view commands: the view buttons and F-keys, Back To Main and Save Data of the plot views,
// Acquire, Stop, Back and View with the captions and actions they leave, and the switches in
// demonstration mode.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <map>

#include "core/acquisition/data_sets.h"
#include "core/views/status/readout_texts.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::SimulatedWindow;

Q_DECLARE_METATYPE(korvalin::MainView)
Q_DECLARE_METATYPE(korvalin::PendingAction)

namespace {

constexpr int kCom = 3;
// Two steps of Back need more than twenty seconds of stored samples; the test stretches the
// recorded intervals of this many samples to one second each.
constexpr std::int32_t kStoredSamples = 30;
constexpr float kStretchedInterval = 1.0f;
constexpr std::int32_t kSamplesPerBackStep = 10;

const QString kLive = QStringLiteral("Quendel Korvalin Software - Displaying Live Data");
const QString kStopped = QStringLiteral("Quendel Korvalin Software - Data Display Stopped");
const QString kViewing = QStringLiteral("Quendel Korvalin Software - Viewing Buffered Data");

// The controls a view switch disables and gives back.
const char* const kSwitchedButtons[] = {
    "SetFrequencyButton", "EncoderSignalButton", "SignalStrengthButton", "PositionButton",
    "AcquireButton",      "StopButton",          "ReviewButton",         "FastButton",
    "CenterIndexButton",  "ResetAlarmsButton",   "AlarmHistoryButton",
};
const char* const kSwitchedItems[] = {"Mainwindow1", "Lissajous1", "SignalMonitor1",
                                      "EncoderPositionPlot1"};

}  // namespace

class ViewCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;

    TMainForm& Window() { return sim_->Window(); }
    QTimer& DispatcherTimer() { return *sim_->Find<QTimer>("ReadWriteTimer"); }
    QToolButton& Button(const char* name) { return *sim_->Find<QToolButton>(name); }
    void Click(const char* name) { Button(name).click(); }
    RingControl& Ring(DataFileKind kind) { return Window().Device().Store().Ring(kind).control; }
    RingControl& StatusRing() { return Ring(DataFileKind::SetupStatus); }
    bool Busy() { return Window().Device().Store().IsBusy(); }
    [[nodiscard]] bool WaitPerformed() {
        return SimulatedWindow::WaitFor([&] { return sim_->DispatcherIdle(); });
    }

    // Clicks a button or triggers a menu item.
    void Trigger(const QString& name) {
        if (auto* item = Window().findChild<QAction*>(name)) {
            item->trigger();
        } else {
            Button(name.toLatin1().constData()).click();
        }
    }

    // Every control a view switch handles, and whether it is enabled.
    std::map<QString, bool> SwitchedControls() {
        std::map<QString, bool> enabled;
        for (const char* name : kSwitchedButtons) {
            enabled[QString::fromLatin1(name)] = Button(name).isEnabled();
        }
        for (const char* name : kSwitchedItems) {
            enabled[QString::fromLatin1(name)] = sim_->Find<QAction>(name)->isEnabled();
        }
        return enabled;
    }
    bool AllSwitchedControls(bool on) {
        const auto controls = SwitchedControls();
        return std::all_of(controls.begin(), controls.end(),
                           [on](const auto& control) { return control.second == on; });
    }

    // The window live in the Status and Setup view, its thread storing samples.
    [[nodiscard]] bool GoLive(std::int32_t samples = 1) {
        sim_->Add(testing_support::Electronics(kCom));
        sim_->StartSimulator();
        return SimulatedWindow::Search(Window()) && !Window().Device().Dispatch().DemoMode() &&
               Window().Device().Link() != nullptr &&
               SimulatedWindow::WaitFor([&] { return StatusRing().fill.WriteIndex() >= samples; });
    }

    [[nodiscard]] bool SwitchTo(const char* command, MainView view) {
        Trigger(QString::fromLatin1(command));
        return WaitPerformed() && Window().Device().Dispatch().CurrentView() == view;
    }

    // Status view stopped with kStoredSamples samples one second apart, nothing stepped back.
    [[nodiscard]] bool StoppedWithStretchedSamples() {
        if (!GoLive(kStoredSamples)) {
            return false;
        }
        Click("StopButton");
        if (!WaitPerformed() || Busy() || StatusRing().fill.Load().wrapped) {
            return false;
        }
        RingView ring = Window().Device().Store().Ring(DataFileKind::SetupStatus);
        std::fill(ring.interval.begin(), ring.interval.end(), kStretchedInterval);
        ring.control.totalTime = kStretchedInterval * float(ring.control.fill.WriteIndex());
        return true;
    }

    [[nodiscard]] bool StepBack() {
        Click("ReviewButton");
        return WaitPerformed();
    }

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() { sim_.reset(); }

    // Each view command moves currentView at once and switches 800 ms later with the controls
    // off meanwhile; the new view's thread then owns the line and the controls come back.
    void switchToPlotView_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<MainView>("view");
        QTest::addColumn<PendingAction>("pending");
        QTest::newRow("EncoderSignalButton")
            << "EncoderSignalButton" << MainView::EncoderSignal << PendingAction::ShowEncoderSignal;
        QTest::newRow("SignalStrengthButton") << "SignalStrengthButton" << MainView::SignalStrength
                                              << PendingAction::ShowSignalStrength;
        QTest::newRow("PositionButton")
            << "PositionButton" << MainView::EncoderPosition << PendingAction::ShowEncoderPosition;
        QTest::newRow("F3") << "Lissajous1" << MainView::EncoderSignal
                            << PendingAction::ShowEncoderSignal;
        QTest::newRow("F4") << "SignalMonitor1" << MainView::SignalStrength
                            << PendingAction::ShowSignalStrength;
        QTest::newRow("F5") << "EncoderPositionPlot1" << MainView::EncoderPosition
                            << PendingAction::ShowEncoderPosition;
    }
    void switchToPlotView() {
        QFETCH(QString, command);
        QFETCH(MainView, view);
        QFETCH(PendingAction, pending);
        QVERIFY(GoLive());

        Trigger(command);
        QCOMPARE(Window().Device().Dispatch().CurrentView(), view);
        QCOMPARE(Window().Device().Dispatch().PreviousView(), MainView::StatusAndSetup);
        QCOMPARE(Window().Device().Dispatch().Pending(), pending);
        QCOMPARE(DispatcherTimer().interval(), 800);
        QVERIFY(AllSwitchedControls(false));
        QVERIFY(QApplication::overrideCursor() != nullptr);

        QVERIFY(WaitPerformed());
        QCOMPARE(Window().Device().Dispatch().CurrentView(), view);
        QVERIFY(SimulatedWindow::WaitFor([&] { return bool(Ring(DataSetOf(view)).running); }));
        QVERIFY(!StatusRing().running);
        QCOMPARE(Button("SetFrequencyButton").text(), QStringLiteral("Back To Main"));
        QVERIFY(AllSwitchedControls(true));
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // "Back To Main" and F2 request the switch; currentView moves only when it is performed.
    void backToStatusAndSetup_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("Back To Main") << "SetFrequencyButton";
        QTest::newRow("F2") << "Mainwindow1";
    }
    void backToStatusAndSetup() {
        QFETCH(QString, command);
        QVERIFY(GoLive());
        QVERIFY(SwitchTo("SignalStrengthButton", MainView::SignalStrength));

        Trigger(command);
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::ShowStatusAndSetup);
        QCOMPARE(Window().Device().Dispatch().PreviousView(), MainView::SignalStrength);
        QVERIFY(AllSwitchedControls(false));
        QVERIFY(WaitPerformed());

        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        QCOMPARE(Button("SetFrequencyButton").text(), QStringLiteral("Set Frequency"));
        QCOMPARE(Window().windowTitle(), kLive);
        QVERIFY(AllSwitchedControls(true));
        const std::int32_t before = StatusRing().fill.WriteIndex();
        QVERIFY(SimulatedWindow::WaitFor([&] { return StatusRing().fill.WriteIndex() != before; }));
        QVERIFY(!Ring(DataFileKind::SignalStrength).running);
    }

    // The F-key of the view on screen requests nothing: the live thread is not even asked to
    // stop. Nor does "Plot Settings", which only shows its dialog.
    void commandsOfTheViewOnScreenRequestNothing() {
        QVERIFY(GoLive());
        for (const char* command : {"Mainwindow1"}) {
            Trigger(QString::fromLatin1(command));
            QVERIFY2(!DispatcherTimer().isActive(), command);
            QVERIFY2(!Window().Device().Store().Flags().stopRequested, command);
        }
        QVERIFY(SwitchTo("EncoderSignalButton", MainView::EncoderSignal));
        for (const char* command : {"Lissajous1", "SetInterpolationButton"}) {
            Trigger(QString::fromLatin1(command));
            QVERIFY2(!DispatcherTimer().isActive(), command);
            QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::EncoderSignal);
        }
    }

    // "Save Data" of a plot view saves that view's data set and comes back to the view, also
    // when the dialog is cancelled.
    void saveDataInPlotView() {
        QVERIFY(GoLive());
        QVERIFY(SwitchTo("PositionButton", MainView::EncoderPosition));

        Click("CenterIndexButton");
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::SaveData);
        QCOMPARE(Window().Device().Dispatch().PreviousView(), MainView::EncoderPosition);
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::EncoderPosition);
        QVERIFY(WaitPerformed());

        QVERIFY(sim_->Prompts().asked.contains(
            QStringLiteral("Save: Save Position/Velocity Data as:")));
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::EncoderPosition);
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return bool(Ring(DataFileKind::PositionVelocity).running); }));
    }

    // Stop stops at once and is shown 200 ms later; View does nothing while live; Acquire goes
    // live again.
    void stopThenAcquire() {
        QVERIFY(GoLive());
        QCOMPARE(Window().windowTitle(), kLive);

        Click("FastButton");  // live: Stop or Back first
        QVERIFY(!DispatcherTimer().isActive());
        QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::StatusAndSetup),
                 AcquisitionAction::Acquire);
        QVERIFY(!Window().Device().Store().Flags().stopRequested);

        Click("StopButton");
        QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::StatusAndSetup),
                 AcquisitionAction::Stop);
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::StopDisplay);
        QCOMPARE(DispatcherTimer().interval(), 200);
        QVERIFY(WaitPerformed());
        QCOMPARE(Window().windowTitle(), kStopped);
        QVERIFY(!Busy());
        QVERIFY(!StatusRing().running);

        Click("AcquireButton");
        QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::StatusAndSetup),
                 AcquisitionAction::Acquire);
        QCOMPARE(Window().windowTitle(), kLive);
        QVERIFY(Busy());
        const std::int32_t before = StatusRing().fill.WriteIndex();
        QVERIFY(SimulatedWindow::WaitFor([&] { return StatusRing().fill.WriteIndex() != before; }));
    }

    // Each Back steps ten seconds further back and leaves the view stopped.
    void backTwiceStepsTwice() {
        QVERIFY(StoppedWithStretchedSamples());
        auto* time = sim_->Find<QLabel>("TimeText2");
        const float total = StatusRing().totalTime;

        for (int press = 1; press <= 2; ++press) {
            QVERIFY(StepBack());
            QCOMPARE(StatusRing().reviewCount.load(), press * kSamplesPerBackStep);
            QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::StatusAndSetup),
                     AcquisitionAction::Stop);
            QCOMPARE(Window().windowTitle(), kStopped);
            const float stepped = total - kStretchedInterval * float(press * kSamplesPerBackStep);
            QCOMPARE(time->text(), QString::fromStdString(ElapsedTimeText(stepped)));
        }
    }

    // View replays what Back left; Acquire does nothing meanwhile; switching away stops the
    // replay for good, so the view comes back stopped.
    void viewReplaysUntilSwitchedAway() {
        QVERIFY(StoppedWithStretchedSamples());
        QVERIFY(StepBack());

        Click("FastButton");
        QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::StatusAndSetup),
                 AcquisitionAction::View);
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::ViewBuffer);
        QCOMPARE(DispatcherTimer().interval(), 300);
        QVERIFY(WaitPerformed());
        QCOMPARE(Window().windowTitle(), kViewing);
        QVERIFY(Busy());  // the replay runs

        Click("AcquireButton");  // replaying: Stop first
        QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::StatusAndSetup),
                 AcquisitionAction::View);
        QCOMPARE(Window().windowTitle(), kViewing);

        Click("EncoderSignalButton");
        QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::StatusAndSetup),
                 AcquisitionAction::Stop);
        QVERIFY(WaitPerformed());
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::EncoderSignal);

        QVERIFY(SwitchTo("SetFrequencyButton", MainView::StatusAndSetup));
        QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::StatusAndSetup),
                 AcquisitionAction::Stop);
        QCOMPARE(Window().windowTitle(), kStopped);
        QVERIFY(!Busy());
        QVERIFY(!StatusRing().running);
    }

    // Demonstration mode disables the view commands; the test enables two to reach the
    // switches. They switch without touching the controls, and start no thread: there is
    // nothing to acquire from, so not even the status view's Acquire starts one.
    void switchesInDemonstrationMode() {
        sim_->Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};
        QVERIFY(SimulatedWindow::Search(Window()));
        QVERIFY(Window().Device().Dispatch().DemoMode());
        QCOMPARE(Window().Device().Dispatch().ViewAction(MainView::StatusAndSetup),
                 AcquisitionAction::Acquire);
        Button("EncoderSignalButton").setEnabled(true);
        Button("SetFrequencyButton").setEnabled(true);
        const auto controls = SwitchedControls();

        Click("EncoderSignalButton");
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::EncoderSignal);
        QCOMPARE(SwitchedControls(), controls);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(WaitPerformed());
        QCOMPARE(Button("SetFrequencyButton").text(), QStringLiteral("Back To Main"));
        QCOMPARE(SwitchedControls(), controls);

        Click("SetFrequencyButton");
        QVERIFY(WaitPerformed());
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        QCOMPARE(SwitchedControls(), controls);
        QVERIFY(QApplication::overrideCursor() == nullptr);

        SimulatedWindow::Pump(std::chrono::milliseconds(300));
        const ElectronicsLink* link = Window().Device().Link();
        QVERIFY(link == nullptr || !link->Store().IsBusy());
        QVERIFY(sim_->Prompts().unexpected.isEmpty());
        QVERIFY(!sim_->Prompts().asked.contains(QStringLiteral("CommunicationError")));
    }
};

QTEST_MAIN(ViewCommandsTest)
#include "view_commands_test.moc"
