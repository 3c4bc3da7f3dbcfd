// Closing the program while the electronics are live and in demonstration mode: No keeps it
// running, Yes saves the settings (only when live) and ends without hanging, the link going only
// after its thread has ended.

#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "core/threads/worker_thread.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::SimulatedWindow;

namespace {

constexpr int kCom = 2;

// True only when both files exist; one of them alone counts as not written.
bool SettingsWritten(const SimulatedWindow& sim) {
    return std::filesystem::exists(sim.SettingsDirectory() / "korv2.ini") &&
           std::filesystem::exists(sim.SettingsDirectory() / "grating2.ini");
}

}  // namespace

// QtTest runs init and cleanup around each test, so every case gets its own window. The answer to
// the closing question is scripted before close(), because the question comes up inside that call.
class CloseTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;

    // Position at which the status ring is written next. Growth between two readings shows that
    // samples are still being stored.
    std::int32_t StatusSamples() {
        return sim_->Window()
            .Device()
            .Store()
            .Ring(DataFileKind::SetupStatus)
            .control.fill.WriteIndex();
    }

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() { sim_.reset(); }

    void noKeepsTheLiveViewRunning() {
        sim_->Add(testing_support::Electronics(kCom));
        sim_->StartSimulator();
        TMainForm& window = sim_->Window();
        QVERIFY(SimulatedWindow::Search(window));
        QVERIFY(!window.Device().Dispatch().DemoMode());
        sim_->Prompts().confirmAnswers = {false};
        QVERIFY(!window.close());
        // Read after the refused close, so only samples stored since the No count: from 12, the
        // wait ends at 16.
        const std::int32_t before = StatusSamples();
        QVERIFY(SimulatedWindow::WaitFor([&] { return StatusSamples() > before + 3; }));
        QVERIFY(window.isVisible());
        QVERIFY(!SettingsWritten(*sim_));
    }

    void yesWhileLiveSavesAndEnds() {
        sim_->Add(testing_support::Electronics(kCom));
        sim_->StartSimulator();
        TMainForm& window = sim_->Window();
        QVERIFY(SimulatedWindow::Search(window));
        QVERIFY(!window.Device().Dispatch().DemoMode());
        // Ensures that samples are already flowing when the close begins.
        QVERIFY(SimulatedWindow::WaitFor([&] { return StatusSamples() > 3; }));

        QSignalSpy terminated(&window, &TMainForm::Terminated);
        sim_->Prompts().confirmAnswers = {true};
        // Even after Yes the first close is refused. The shutdown finishes in the event loop,
        // which terminated.wait runs; wait counts only signals emitted while it is waiting.
        QVERIFY(!window.close());
        QVERIFY(terminated.wait(5000));
        QVERIFY(SettingsWritten(*sim_));
        QCOMPARE(window.Device().Link(), nullptr);
        QCOMPARE(WorkerThread::Alive(), 0);
        // With the link gone and no worker left, closing again is accepted.
        QVERIFY(window.close());
        QVERIFY(sim_->Prompts().unexpected.isEmpty());
    }

    void yesInDemonstrationModeSavesNothing() {
        sim_->StartSimulator();  // no ports: nothing to find
        TMainForm& window = sim_->Window();
        sim_->Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};
        // The search counts as completed although it found nothing; Ignore leads to demonstration
        // mode.
        QVERIFY(SimulatedWindow::Search(window));
        QVERIFY(window.Device().Dispatch().DemoMode());

        QSignalSpy terminated(&window, &TMainForm::Terminated);
        sim_->Prompts().confirmAnswers = {true};
        QVERIFY(!window.close());
        QVERIFY(terminated.wait(5000));
        QVERIFY(!SettingsWritten(*sim_));
        QVERIFY(sim_->Prompts().unexpected.isEmpty());
    }
};

QTEST_MAIN(CloseTest)
#include "close_test.moc"
