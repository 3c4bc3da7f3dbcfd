// The exit confirmed while the program is in the middle of something: a view switch pending, a
// communication failure, a recovery prompt open, a search due, a stream running, the
// installation assistant open on any of its pages. Every time the
// program ends soon after its shutdown pause, with no thread left and the link released after
// them; nothing starts and nobody is asked anything after the confirmation, and a stream that ran
// is told to stop.

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "assistant/installation_assistant.h"
#include "commands/assistant_commands.h"
#include "core/threads/worker_thread.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::SimulatedWindow;
using std::chrono::milliseconds;

namespace {

constexpr int kCom = 1;
const QString kCommunicationError = QStringLiteral("CommunicationError");
const QString kCannotDetect = QStringLiteral("CannotDetect");
// How soon after its pause the shutdown must have ended the program.
constexpr milliseconds kEndWithin{3000};
// Long enough that the electronics stay silent until the program has ended.
constexpr milliseconds kLongSilence{60000};

enum class Moment { SwitchPending, FailureInProgress, PromptOpen, SearchDue, StreamingLive };

const char* ViewButton(MainView view) {
    switch (view) {
        case MainView::EncoderSignal:
            return "EncoderSignalButton";
        case MainView::SignalStrength:
            return "SignalStrengthButton";
        case MainView::EncoderPosition:
            return "PositionButton";
        case MainView::StatusAndSetup:
        case MainView::Engineering:
            break;
    }
    return "SetFrequencyButton";  // "Back To Main" in a plot view
}

// Samples, while the shutdown runs, whether any acquisition thread was started after the exit
// was confirmed.
class StartWatch : public QObject {
  public:
    explicit StartWatch(TMainForm& window) : window_(window) {
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (window_.Device().Link() != nullptr && window_.Device().Store().IsBusy()) {
                sawBusy = true;
            }
        });
        timer_.start(5);
    }
    bool sawBusy = false;

  private:
    TMainForm& window_;
    QTimer timer_;
};

}  // namespace

// Electronics with an index mark, so that the assistant has every page; the head sweeps.
sim::PortConfig AssistantElectronics() {
    sim::PortConfig config = testing_support::Electronics(kCom, 0x03A0);
    config.model.motion = {sim::MotionKind::Sweep, 10.0, 0.0, 50.0, 2.0};
    config.timings.centring = std::chrono::milliseconds(60000);
    return config;
}

Q_DECLARE_METATYPE(Moment)
Q_DECLARE_METATYPE(korvalin::MainView)

class ExitUnderFaultsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;
    sim::Port* port_ = nullptr;

    TMainForm& Window() { return sim_->Window(); }
    QTimer& Timer(const char* name) { return *sim_->Find<QTimer>(name); }

    [[nodiscard]] bool LiveIn(MainView view) {
        port_ = &sim_->Add(testing_support::Electronics(kCom));
        sim_->StartSimulator();
        if (!sim_->GoLive()) {
            return false;
        }
        if (view == MainView::StatusAndSetup) {
            return true;
        }
        return sim_->SwitchTo(ViewButton(view), view) &&
               SimulatedWindow::WaitFor([&] { return Window().Device().Store().IsBusy(); });
    }

    void ConfirmExit() {
        sim_->Prompts().confirmAnswers.push_back(true);
        QVERIFY(!Window().close());
    }

    // The program ends within kEndWithin of `pause` after the confirmation, its threads gone
    // before the link.
    [[nodiscard]] bool EndsAfter(QSignalSpy& terminated, milliseconds pause) {
        return (!terminated.isEmpty() ||
                terminated.wait(static_cast<int>((pause + kEndWithin).count()))) &&
               WorkerThread::Alive() == 0 && Window().Device().Link() == nullptr;
    }

    // The electronics stream no more: nothing arrives over a while, and a stream was stopped.
    [[nodiscard]] bool StreamStopped() {
        const std::uint64_t before = port_->counters().bytesStreamed;
        SimulatedWindow::Pump(milliseconds(200));
        const sim::Counters after = port_->counters();
        return after.bytesStreamed == before && after.streamStops >= 1;
    }

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() {
        sim_.reset();
        port_ = nullptr;
    }

    // A view switch requested just before the exit is never performed: its thread would clear
    // the stop request, outlive the shutdown and (for the encoder signal) leave the electronics
    // streaming. With the program's own pause, the one users meet.
    void exitWithAViewSwitchPending_data() {
        QTest::addColumn<MainView>("target");
        QTest::newRow("F3") << MainView::EncoderSignal;
        QTest::newRow("F4") << MainView::SignalStrength;
        QTest::newRow("F5") << MainView::EncoderPosition;
    }
    void exitWithAViewSwitchPending() {
        QFETCH(MainView, target);
        QVERIFY(LiveIn(MainView::StatusAndSetup));
        QSignalSpy terminated(&Window(), &TMainForm::Terminated);
        sim_->Find<QToolButton>(ViewButton(target))->click();
        QVERIFY(Timer("ReadWriteTimer").isActive());

        ConfirmExit();
        QVERIFY(!Timer("ReadWriteTimer").isActive());
        SimulatedWindow::WaitFor([&] { return !Window().Device().Store().IsBusy(); });
        StartWatch watch(Window());

        QVERIFY(EndsAfter(terminated, milliseconds(1400)));
        QVERIFY(!watch.sawBusy);
        QCOMPARE(port_->counters().bytesStreamed, std::uint64_t{0});
        QCOMPARE(sim_->Prompts().unexpected, QStringList());
    }

    // The signal strength thread fails on silent electronics as the exit is confirmed: the
    // failure ends the thread, and no recovery prompt opens over the shutdown (a prompt left
    // open by the user for a while would hold the shutdown up).
    void exitDuringACommunicationFailure() {
        QVERIFY(LiveIn(MainView::SignalStrength));
        QSignalSpy terminated(&Window(), &TMainForm::Terminated);
        sim_->Prompts().whileOpen = [](const QString& question) {
            if (question == kCommunicationError) {
                SimulatedWindow::Pump(milliseconds(6000));
            }
        };
        port_->silenceFor(kLongSilence);
        SimulatedWindow::Pump(milliseconds(300));

        ConfirmExit();

        QVERIFY(EndsAfter(terminated, milliseconds(1400)));
        QCOMPARE(sim_->Asked(kCommunicationError), 0);
        QCOMPARE(sim_->Prompts().unexpected, QStringList());
    }

    // Every view, every moment: the program ends, with a short pause so that threads are often
    // still running when the main thread stops taking their calls.
    void exitAtAnyMoment_data() {
        QTest::addColumn<MainView>("view");
        QTest::addColumn<Moment>("moment");
        const std::pair<const char*, MainView> views[] = {{"status", MainView::StatusAndSetup},
                                                          {"signal", MainView::EncoderSignal},
                                                          {"strength", MainView::SignalStrength},
                                                          {"position", MainView::EncoderPosition}};
        const std::pair<const char*, Moment> moments[] = {
            {"switch pending", Moment::SwitchPending},
            {"failure in progress", Moment::FailureInProgress},
            {"prompt open", Moment::PromptOpen},
            {"search due", Moment::SearchDue},
            {"streaming live", Moment::StreamingLive}};
        for (const auto& [viewName, view] : views) {
            for (const auto& [momentName, moment] : moments) {
                QTest::addRow("%s, %s", viewName, momentName) << view << moment;
            }
        }
    }
    void exitAtAnyMoment() {
        QFETCH(MainView, view);
        QFETCH(Moment, moment);
        constexpr milliseconds kPause{300};
        sim_->SetShutdownPause(kPause);
        QVERIFY(LiveIn(view));
        QSignalSpy terminated(&Window(), &TMainForm::Terminated);
        int promptsAllowed = 0;

        switch (moment) {
            case Moment::SwitchPending:
                sim_->Find<QToolButton>(ViewButton(view == MainView::StatusAndSetup
                                                       ? MainView::EncoderSignal
                                                       : MainView::StatusAndSetup))
                    ->click();
                ConfirmExit();
                break;
            case Moment::FailureInProgress:
                port_->silenceFor(kLongSilence);
                SimulatedWindow::Pump(milliseconds(300));
                ConfirmExit();
                break;
            case Moment::PromptOpen:
                // The user confirms the exit (say, the desktop session ends) while the recovery
                // prompt waits for an answer; the prompt closes unanswered.
                promptsAllowed = 1;
                sim_->Prompts().whileOpen = [this](const QString& question) {
                    if (question == kCommunicationError) {
                        ConfirmExit();
                        SimulatedWindow::Pump(milliseconds(100));
                    }
                };
                port_->silenceFor(kLongSilence);
                QVERIFY(SimulatedWindow::WaitFor(
                    [&] { return !terminated.isEmpty() || sim_->Prompts().dismissed; }));
                break;
            case Moment::SearchDue:
                // All: the search would run 300 ms later and, with the cable pulled, fail.
                promptsAllowed = 1;
                sim_->Prompts().recoveryAnswers = {RecoveryChoice::SearchAll};
                port_->hangUp();
                QVERIFY(SimulatedWindow::WaitFor([&] {
                    return sim_->Asked(kCommunicationError) == 1 &&
                           Timer("RestartTimer").isActive();
                }));
                ConfirmExit();
                QVERIFY(!Timer("RestartTimer").isActive());
                break;
            case Moment::StreamingLive:
                ConfirmExit();
                break;
        }
        QVERIFY(!Timer("ReadWriteTimer").isActive());

        QVERIFY(EndsAfter(terminated, kPause));
        QCOMPARE(sim_->Asked(kCommunicationError), promptsAllowed);
        QCOMPARE(sim_->Asked(kCannotDetect), 0);
        const bool lineWorks = moment == Moment::SwitchPending || moment == Moment::StreamingLive;
        if (view == MainView::EncoderSignal && lineWorks) {
            QVERIFY(StreamStopped());
        }
    }

    // The exit confirmed with the assistant open on each of its pages, and on the index page
    // with its Center Index warning open (the user closes the program instead of answering):
    // the assistant goes first, nothing of it runs afterwards, and the program ends as it
    // always does.
    void exitWithTheAssistantOpen_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("inItsPrompt");
        QTest::newRow("electronics") << int(TInstallationAssistant::kElectronicsPage) << false;
        QTest::newRow("strength") << int(TInstallationAssistant::kStrengthPage) << false;
        QTest::newRow("quality") << int(TInstallationAssistant::kQualityPage) << false;
        QTest::newRow("index") << int(TInstallationAssistant::kIndexPage) << false;
        QTest::newRow("index, in its prompt") << int(TInstallationAssistant::kIndexPage) << true;
        QTest::newRow("output") << int(TInstallationAssistant::kOutputPage) << false;
        QTest::newRow("report") << int(TInstallationAssistant::kReportPage) << false;
    }
    void exitWithTheAssistantOpen() {
        QFETCH(int, page);
        QFETCH(bool, inItsPrompt);
        constexpr milliseconds kPause{300};
        sim_->SetShutdownPause(kPause);
        port_ = &sim_->Add(AssistantElectronics());
        sim_->StartSimulator();
        QVERIFY(sim_->GoLive());
        QSignalSpy terminated(&Window(), &TMainForm::Terminated);
        Window().findChild<QAction*>(QStringLiteral("InstallationAssistant1"))->trigger();
        QPointer<TInstallationAssistant> assistant = Window().Assistant().Current();
        QVERIFY(assistant != nullptr);
        QAbstractButton* next = assistant->button(QWizard::NextButton);
        while (assistant->currentId() != page) {
            QVERIFY(SimulatedWindow::WaitFor([&] { return next->isEnabled(); }));
            next->click();
        }
        QVERIFY(SimulatedWindow::WaitFor([&] {
            return page == TInstallationAssistant::kElectronicsPage ||
                   page == TInstallationAssistant::kReportPage ||
                   assistant->Session().Views().Running();
        }));
        auto* timer = assistant->findChild<QTimer*>(QStringLiteral("AssistantTimer"));
        QVERIFY(timer != nullptr && timer->isActive());

        if (inItsPrompt) {
            sim_->Prompts().whileOpen = [this](const QString& question) {
                if (question.startsWith(QStringLiteral("Warning: "))) {
                    ConfirmExit();
                }
            };
            auto* center = assistant->findChild<QAbstractButton*>(
                QStringLiteral("AssistantCenterIndexButton"));
            QVERIFY(SimulatedWindow::WaitFor([&] { return center->isEnabled(); }));
            center->click();
        } else {
            ConfirmExit();
        }
        QVERIFY(assistant.isNull() || !assistant->isVisible());
        QVERIFY(assistant.isNull() || !timer->isActive());
        QVERIFY(!Timer("ReadWriteTimer").isActive());

        QVERIFY(EndsAfter(terminated, kPause));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(assistant.isNull());
        QCOMPARE(sim_->Asked(kCommunicationError), 0);
        QCOMPARE(sim_->Prompts().unexpected, QStringList());
    }
};

QTEST_MAIN(ExitUnderFaultsTest)
#include "exit_under_faults_test.moc"
