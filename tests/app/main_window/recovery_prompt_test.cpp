// While the recovery prompt waits for an answer, nothing touches the serial line: a view switch
// asked for just before the loss waits behind the prompt and runs after Yes or All, No drops it,
// and one loss of the line gives one prompt.

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::SimulatedWindow;
using std::chrono::milliseconds;

namespace {

constexpr int kCom = 1;
const QString kCommunicationError = QStringLiteral("CommunicationError");
// How long the user reads the prompt before answering.
constexpr milliseconds kReading{1500};

// What happened on the window's side while the prompt was open.
struct WhileOpen {
    bool threadRan = false;
    int deepestPrompt = 0;
};

}  // namespace

Q_DECLARE_METATYPE(korvalin::RecoveryChoice)

class RecoveryPromptTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;

    TMainForm& Window() { return sim_->Window(); }
    RingControl& StatusRing() {
        return Window().Device().Store().Ring(DataFileKind::SetupStatus).control;
    }

    [[nodiscard]] bool StatusDataMoves() {
        const std::int32_t start = StatusRing().fill.WriteIndex();
        return SimulatedWindow::WaitFor([&] { return StatusRing().fill.WriteIndex() != start; });
    }

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() { sim_.reset(); }

    // Live in Signal Strength, the electronics fall silent and the user presses F2 at once:
    // the failing thread ends, the prompt opens, and the switch to Status and Setup waits
    // behind it. The electronics come back while the user reads the prompt.
    void switchWaitsBehindThePrompt_data() {
        QTest::addColumn<RecoveryChoice>("answer");
        QTest::newRow("Yes") << RecoveryChoice::Reconnect;
        QTest::newRow("No") << RecoveryChoice::DemoMode;
        QTest::newRow("All") << RecoveryChoice::SearchAll;
    }
    void switchWaitsBehindThePrompt() {
        QFETCH(RecoveryChoice, answer);
        sim::Port& port = sim_->Add(testing_support::Electronics(kCom));
        sim_->StartSimulator();
        QVERIFY(sim_->GoLive());
        QVERIFY(sim_->SwitchTo("SignalStrengthButton", MainView::SignalStrength));
        ElectronicsLink* const link = Window().Device().Link();
        QVERIFY(SimulatedWindow::WaitFor([&] { return link->Store().IsBusy(); }));

        WhileOpen seen;
        sim_->Prompts().recoveryAnswers = {answer};
        sim_->Prompts().whileOpen = [&](const QString& question) {
            seen.deepestPrompt = std::max(seen.deepestPrompt, sim_->Prompts().open);
            if (question != kCommunicationError) {
                return;
            }
            QTimer probe;
            QObject::connect(&probe, &QTimer::timeout, [&] {
                seen.threadRan = seen.threadRan ||
                                 (Window().Device().Link() && Window().Device().Store().IsBusy());
            });
            probe.start(5);
            SimulatedWindow::Pump(kReading);
            port.silenceFor(milliseconds(0));
        };
        port.silenceFor(std::chrono::minutes(1));
        // Bytes the silent electronics did not hear: the thread is inside a failing exchange,
        // which it finishes and counts before it can see the stop request of the switch. Waiting
        // a fixed time instead let a slow machine switch views before the thread had failed.
        QVERIFY(SimulatedWindow::WaitFor([&] { return port.counters().bytesUnheard > 0; }));
        sim_->Find<QAction>("Mainwindow1")->trigger();

        QVERIFY(SimulatedWindow::WaitFor([&] { return sim_->Asked(kCommunicationError) == 1; }));
        QVERIFY(!seen.threadRan);
        QCOMPARE(seen.deepestPrompt, 1);

        switch (answer) {
            case RecoveryChoice::Reconnect:
            case RecoveryChoice::SearchAll:
                QVERIFY(SimulatedWindow::WaitFor([&] {
                    return Window().Device().Dispatch().CurrentView() == MainView::StatusAndSetup &&
                           !sim_->Find<QTimer>("ReadWriteTimer")->isActive() &&
                           Window().Device().Store().IsBusy();
                }));
                QVERIFY(!Window().Device().Dispatch().DemoMode());
                QCOMPARE(Window().Device().Link() == link, answer == RecoveryChoice::Reconnect);
                QVERIFY(StatusDataMoves());
                break;
            case RecoveryChoice::DemoMode:
                QVERIFY(Window().Device().Dispatch().DemoMode());
                QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::SignalStrength);
                QVERIFY(!sim_->Find<QTimer>("ReadWriteTimer")->isActive());
                QCOMPARE(QApplication::overrideCursor(), nullptr);
                break;
        }
        SimulatedWindow::Pump(milliseconds(1000));
        QCOMPARE(sim_->Asked(kCommunicationError), 1);
        QCOMPARE(sim_->Prompts().unexpected, QStringList());
    }
};

QTEST_MAIN(RecoveryPromptTest)
#include "recovery_prompt_test.moc"
