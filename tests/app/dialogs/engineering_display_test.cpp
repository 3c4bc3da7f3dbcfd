// The engineering window against simulated electronics: opened from the View menu through the
// dispatcher, its twenty boxes filled by the register reads, the register write with its check,
// the menus held shut (shortcuts included) and the view buttons idle while it is open, the
// recovery prompt after lost reads, the return to the previous view when it closes (by its close
// box or Escape), and the window brought back when the main window is activated.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "bvcmds.h"
#include "core/acquisition/data_sets.h"
#include "core/engineering/engineering_registers.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::SimulatedWindow;
using std::chrono::milliseconds;

namespace {

constexpr int kCom = 3;
constexpr std::uint8_t kWriteCommand = 0x50;
const QString kInvalidEntry = QStringLiteral("Error: Invalid Register Data input.");

}  // namespace

class EngineeringDisplayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;
    sim::Port* port_ = nullptr;

    TMainForm& Window() { return sim_->Window(); }
    testing_support::ScriptedPrompts& Prompts() { return sim_->Prompts(); }
    QTimer& DispatcherTimer() { return *sim_->Find<QTimer>("ReadWriteTimer"); }
    QAction& Item(const char* name) { return *sim_->Find<QAction>(name); }
    QWidget& Engineering() { return *sim_->Find<QWidget>("EngineeringDisplay"); }
    QLineEdit& Box(std::string_view name) {
        return *Engineering().findChild<QLineEdit*>(QString::fromLatin1(name.data(), name.size()));
    }
    QPushButton& Button(const char* name) {
        return *Engineering().findChild<QPushButton*>(QString::fromLatin1(name));
    }
    std::uint64_t Writes() { return port_->counters().frames(kWriteCommand); }
    RingControl& StatusRing() {
        return Window().Device().Store().Ring(DataFileKind::SetupStatus).control;
    }

    [[nodiscard]] bool WaitPerformed() {
        return SimulatedWindow::WaitFor([&] { return sim_->DispatcherIdle(); });
    }
    [[nodiscard]] bool GoLive() {
        port_ = &sim_->Add(testing_support::Electronics(kCom));
        sim_->StartSimulator();
        return sim_->GoLive();
    }
    // Opens the engineering window and waits for its first refresh.
    [[nodiscard]] bool Open() {
        Item("Engineering1").trigger();
        if (Window().Device().Dispatch().Pending() != PendingAction::OpenEngineering ||
            DispatcherTimer().interval() != 800) {
            return false;
        }
        Box("statusbox").clear();
        return WaitPerformed() && Engineering().isVisible() &&
               SimulatedWindow::WaitFor([&] { return !Box("statusbox").text().isEmpty(); });
    }
    // The boxes show a refresh made after this call.
    [[nodiscard]] bool FreshRefresh() {
        Box("versionbox").clear();
        return SimulatedWindow::WaitFor([&] { return !Box("versionbox").text().isEmpty(); });
    }
    [[nodiscard]] bool Close() {
        Engineering().close();
        return Window().Device().Dispatch().Pending() == PendingAction::CloseEngineering &&
               DispatcherTimer().interval() == 1000 && WaitPerformed();
    }
    static std::int32_t Register(std::uint16_t address) {
        std::uint16_t value = 0;
        return SyncAndRead(kCom, 0, address, &value) == 1 ? value : -1;
    }
    void EnableWrites() {
        Prompts().choiceAnswers.push_back(0);
        Item("EngineeringDisplay1").trigger();
        QVERIFY(Window().EngineeringWritesEnabled());
    }

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() { sim_.reset(); }

    // The main window activated while the engineering window is the view: the engineering
    // window comes back from minimised, and the main window keeps the input for its Help menu.
    void activatingTheMainWindowBringsItBack() {
        QVERIFY(GoLive());
        QVERIFY(Open());
        Engineering().showMinimized();
        QVERIFY(Engineering().isMinimized());
        Window().activateWindow();
        QVERIFY(SimulatedWindow::WaitFor([&] { return !Engineering().isMinimized(); }));
        QVERIFY(Engineering().isVisible());
        QCOMPARE(QApplication::activeWindow(), &Window());
    }

    // The twenty boxes in table order, each under its label, with the widths of their values;
    // closing restores the status view and its reads.
    void refreshFillsTheBoxesAndCloseReturns() {
        QVERIFY(GoLive());
        QCOMPARE(Engineering().windowTitle(),
                 QStringLiteral("Korvalin Software Engineering Display"));
        QVERIFY(Open());
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::Engineering);
        QCOMPARE(Window().Device().Dispatch().PreviousView(), MainView::StatusAndSetup);
        QVERIFY(Window().Device().Store().IsBusy());
        QVERIFY(!Button("WriteRegisterButton").isEnabled());  // writing is switched off
        QVERIFY(!Box("mspchecksumbox").isVisible());
        QVERIFY(!Button("writeinterpbutton").isVisible());
        QVERIFY(!Button("writeparambutton").isVisible());
        QVERIFY(FreshRefresh());
        QCOMPARE(Box("versionbox").text(), QStringLiteral("0210"));
        for (const EngineeringItem& item : kEngineeringItems) {
            QCOMPARE(Box(item.box).text().size(), item.hexDigits);
        }
        const QString x = Box("xadbox").text();
        const QString y = Box("yadbox").text();

        QVERIFY(Close());
        QVERIFY(!Engineering().isVisible());
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        const std::int32_t start = StatusRing().fill.WriteIndex();
        QVERIFY(SimulatedWindow::WaitFor([&] { return StatusRing().fill.WriteIndex() != start; }));
        // The head stands still: the registers still hold what the boxes showed.
        Window().Device().Store().RequestStop();
        QVERIFY(SimulatedWindow::WaitFor([&] { return !Window().Device().Store().IsBusy(); }));
        QCOMPARE(x, QString::fromStdString(EngineeringHex(Register(0x0200), 4)));
        QCOMPARE(y, QString::fromStdString(EngineeringHex(Register(0x0300), 4)));
        QVERIFY(x != y);
    }

    // Escape, also from a box of the window, closes it as the close box does: through the
    // dispatcher, back to the view it was opened from, with the menus given back.
    void escapeClosesAsTheCloseBoxDoes() {
        QVERIFY(GoLive());
        QVERIFY(Open());
        QTest::keyClick(&Box("WriteRegisterBox"), Qt::Key_Escape);
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::CloseEngineering);
        QCOMPARE(DispatcherTimer().interval(), 1000);
        QVERIFY(WaitPerformed());
        QVERIFY(!Engineering().isVisible());
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        for (const char* menu : {"File1", "View1", "Settings1", "Tools1"}) {
            QVERIFY2(sim_->Find<QMenu>(menu)->menuAction()->isEnabled(), menu);
        }
        const std::int32_t start = StatusRing().fill.WriteIndex();
        QVERIFY(SimulatedWindow::WaitFor([&] { return StatusRing().fill.WriteIndex() != start; }));
    }

    // "c114" writes 0xC114 (the frequency/state register reads back 0x14, also in its box);
    // the entries that are not exactly four hexadecimal digits are refused and send nothing.
    void writeRegister() {
        QVERIFY(GoLive());
        EnableWrites();
        QVERIFY(Open());
        QVERIFY(Button("WriteRegisterButton").isEnabled());
        const std::uint64_t writes = Writes();
        for (const char* bad : {"C1", "C1234", "C1G4", "+1F2", "0x14", " 114"}) {
            Box("WriteRegisterBox").setText(QString::fromLatin1(bad));
            Button("WriteRegisterButton").click();
            QCOMPARE(Prompts().asked.count(kInvalidEntry), 1);
            QVERIFY2(!Window().Device().Dispatch().Pending().has_value(), bad);
            Prompts().asked.clear();
        }
        Box("WriteRegisterBox").setText(QStringLiteral("c114"));
        Button("WriteRegisterButton").click();
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::EngWriteRegister);
        QCOMPARE(DispatcherTimer().interval(), 800);
        QVERIFY(WaitPerformed());
        QCOMPARE(Writes(), writes + 1);
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return Box("paramregbox").text() == QStringLiteral("0014"); }));
        QVERIFY(Window().Device().Store().IsBusy());  // the reads run again
        QVERIFY(Prompts().asked.isEmpty());
    }

    // The two never-visible writes check their boxes too: a bad entry sends nothing.
    void hiddenWrites() {
        QVERIFY(GoLive());
        EnableWrites();
        QVERIFY(Open());
        const std::uint64_t writes = Writes();
        Box("writeparambox").setText(QStringLiteral("-5"));
        Button("writeparambutton").click();
        Box("writeinterpbox").setText(QStringLiteral("xyz"));
        Button("writeinterpbutton").click();
        QCOMPARE(Prompts().asked.count(kInvalidEntry), 2);
        QVERIFY(!Window().Device().Dispatch().Pending().has_value());
        QCOMPARE(Writes(), writes);
        Box("writeparambox").setText(QStringLiteral("13"));
        Button("writeparambutton").click();
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::EngWriteStateFreq);
        QVERIFY(WaitPerformed());
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return Box("paramregbox").text() == QStringLiteral("0013"); }));
    }

    // While the window is open the four menus are disabled, their shortcuts do nothing, and the
    // main window's view buttons start nothing on the line; closing gives the shortcuts back.
    void menusAndButtonsHeldWhileOpen() {
        QVERIFY(GoLive());
        QVERIFY(Open());
        for (const char* menu : {"File1", "View1", "Settings1", "Tools1"}) {
            QVERIFY2(!sim_->Find<QMenu>(menu)->menuAction()->isEnabled(), menu);
        }
        Window().activateWindow();
        QVERIFY(
            SimulatedWindow::WaitFor([&] { return QApplication::activeWindow() == &Window(); }));
        QTest::keySequence(&Window(), QKeySequence(Qt::CTRL | Qt::Key_A));  // clear all buffers
        QTest::keySequence(&Window(), QKeySequence(Qt::Key_F3));
        QVERIFY(!Window().Device().Dispatch().Pending().has_value());
        for (const char* button : {"EncoderSignalButton", "PositionButton", "StopButton",
                                   "FastButton", "ReviewButton", "AcquireButton"}) {
            sim_->Find<QToolButton>(button)->click();
            QVERIFY2(!Window().Device().Dispatch().Pending().has_value(), button);
        }
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::Engineering);
        QVERIFY(FreshRefresh());

        QVERIFY(Close());
        for (const char* menu : {"File1", "View1", "Settings1", "Tools1"}) {
            QVERIFY2(sim_->Find<QMenu>(menu)->menuAction()->isEnabled(), menu);
        }
        QCOMPARE(Item("All1").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));
        QCOMPARE(Item("Lissajous1").shortcut(), QKeySequence(Qt::Key_F3));
    }

    // Lost reads: the thread ends after four failed refreshes, once, with one recovery prompt.
    void lostReadsAskOnce() {
        QVERIFY(GoLive());
        QVERIFY(Open());
        const qsizetype asked = Prompts().asked.count(QStringLiteral("CommunicationError"));
        port_->silenceFor(std::chrono::seconds(60));
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return Prompts().asked.count(QStringLiteral("CommunicationError")) > asked; },
            std::chrono::seconds(20)));
        SimulatedWindow::Pump(milliseconds(300));
        QCOMPARE(Prompts().asked.count(QStringLiteral("CommunicationError")), asked + 1);
        QVERIFY(!Window().Device().Store().IsBusy());
        port_->silenceFor(milliseconds(0));
    }
};

QTEST_MAIN(EngineeringDisplayTest)
#include "engineering_display_test.moc"
