// The electronics search against simulated ports, live and demonstration mode, the recovery
// after a lost connection, the index-mode rule, and what Cannot Detect tells about the ports.

#include <grp.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "commands/connection_commands.h"
#include "commands/search_port_hint.h"
#include "core/settings/settings_file.h"
#include "device_access.h"
#include "dialogs/startup_form.h"
#include "identify_for_set_up.h"
#include "main_window/main_form.h"
#include "main_window/status_panel.h"
#include "simulated_window.h"

using namespace korvalin;
using bvcmds::PortAccess;
using korvalin::testing_support::Electronics;
using korvalin::testing_support::SimulatedWindow;

namespace {

// The tests compare titles whole, so the caption alone tells live operation from demonstration
// mode.
const QString kLiveDataCaption = QStringLiteral("Quendel Korvalin Software - Displaying Live Data");
const QString kDemoCaption = QStringLiteral("Quendel Korvalin Software - Demo Mode");
// The names under which the fixture records each prompt in asked. Tests compare that list as a
// whole, so a prompt too many or in the wrong order fails them as much as a missing one.
const QString kCannotDetect = QStringLiteral("CannotDetect");
const QString kCommunicationError = QStringLiteral("CommunicationError");

// The commands that live and demonstration mode switch together.
const char* const kDeviceButtons[] = {"CenterIndexButton",    "SetInterpolationButton",
                                      "SetFrequencyButton",   "EncoderSignalButton",
                                      "SignalStrengthButton", "PositionButton",
                                      "AcquireButton",        "StopButton",
                                      "ReviewButton",         "FastButton",
                                      "ResetAlarmsButton",    "AlarmHistoryButton",
                                      "ResetPositionButton",  "PlotTypeGroup"};
// Menus and plain menu items stand in one list because CommandEnabled works out for each name
// which of the two it is.
const char* const kDeviceMenuItems[] = {"Korvalinversion1",
                                        "Mainwindow1",
                                        "Lissajous1",
                                        "SignalMonitor1",
                                        "EncoderPositionPlot1",
                                        "Engineering1",
                                        "Resetalarms1",
                                        "Interpolation1",
                                        "Bandwidth1",
                                        "EngineeringDisplay1",
                                        "AdaptiveGainandOffset1",
                                        "LocateIndex1",
                                        "ResetPosition1",
                                        "Zeroposition1",
                                        "Encoder1"};

// Tries the name as a menu, then as an action, then as a widget, and answers with the first that
// exists.
bool CommandEnabled(SimulatedWindow& fixture, const char* name) {
    // QMenu is itself a QWidget, so without this step first the last line would answer for the
    // popup instead of for its entry in the parent menu.
    if (auto* menu = fixture.Find<QMenu>(name)) {
        return menu->menuAction()->isEnabled();
    }
    if (auto* item = fixture.Find<QAction>(name)) {
        if (item->isVisible()) {
            return item->isEnabled();
        }
        // A hidden item reads as disabled; shown for a moment, it tells the state it was given.
        item->setVisible(true);
        // Read before the item is hidden again, since hiding would turn the answer to false. The
        // next line puts the item back, so asking leaves the window as it was.
        const bool enabled = item->isEnabled();
        item->setVisible(false);
        return enabled;
    }
    return fixture.Find<QWidget>(name)->isEnabled();
}

// The mode-dependent commands whose state is not the one of live operation (or of
// demonstration mode), as "name on" or "name off".
QStringList CommandsNotAsIn(SimulatedWindow& fixture, bool live) {
    // Gathers every mismatch instead of stopping at the first. Callers join the list and compare
    // it with an empty string, so a failing test prints all the wrong commands at once.
    QStringList wrong;
    auto check = [&](const char* name, bool expected) {
        const bool enabled = CommandEnabled(fixture, name);
        if (enabled != expected) {
            // The text gives the state found, not the one expected: with live true and StopButton
            // disabled the entry reads "StopButton off".
            wrong << QString::fromLatin1(name) + (enabled ? " on" : " off");
        }
    };
    for (const char* name : kDeviceButtons) {
        check(name, live);
    }
    for (const char* name : kDeviceMenuItems) {
        check(name, live);
    }
    check("Savedata1", live);
    check("ResetDataBuffers1", live);
    check("SoftwareSystemReset1", live);
    // These two run opposite to the rest: with live false they must be enabled while all the
    // others checked here must be disabled.
    check("HardwareReset1", !live);
    check("SearchForElectronics1", !live);
    return wrong;
}

// Goes through the window on each call and keeps no reference to the ring, so after a search has
// replaced the link the index comes from the store now in use.
std::int32_t StatusWriteIndex(TMainForm& window) {
    return window.Device().Store().Ring(DataFileKind::SetupStatus).control.fill.WriteIndex();
}

// The status thread stores samples: the ring's write position moves.
bool StatusDataMoves(TMainForm& window) {
    // The test is for a different index, not a greater one, so a position that wraps to the start
    // of the ring still counts as movement. If the index stands still until the wait runs out, the
    // result is false.
    const std::int32_t start = StatusWriteIndex(window);
    return SimulatedWindow::WaitFor([&] { return StatusWriteIndex(window) != start; });
}

// Counts over the whole life of the fixture, so a prompt answered earlier in the same test is
// included. The cast is there because the return type of count differs between Qt 5 and Qt 6.
int Asked(SimulatedWindow& fixture, const QString& question) {
    return static_cast<int>(fixture.Prompts().asked.count(question));
}

// The electronics sending on the window's link: the status thread runs. A set-up step of the
// recovery tests, so a search the loaded machine let time out is made again.
void GoLive(SimulatedWindow& fixture) {
    QVERIFY(fixture.GoLive());
    // Being live is not enough for the tests that follow: they break the line or ask for a search
    // under a running thread, so samples must be seen to arrive first.
    QVERIFY(StatusDataMoves(fixture.Window()));
}

// Writes the frequency/state register of the electronics on `com` before the window looks.
void SetIndexMode(int com, std::int32_t mode) {
    // A private store and link, apart from the window's. The store is declared first because the
    // link is built on it and must be destroyed before it. Call this after StartSimulator and
    // before the window searches.
    AcquisitionStore store;
    ElectronicsLink link(store, com);
    // Identification has to hand back a text and a type; neither is used here.
    std::string text;
    std::uint8_t type = 0;
    QVERIFY(testing_support::IdentifyForSetUp(link, text, type));
    QVERIFY(link.WriteStateFreq(mode));
    // Gives the port back before the window searches. The busy-port test below shows that a port
    // held open elsewhere cannot be opened by the search.
    link.Disconnect();
}

// Keeps the data rows short. The values are filled in by position, so the order here must follow
// the order of the members of BlockedPort. An empty group stands for an owner that is not known.
BlockedPort Blocked(int port, const char* path, PortAccess access, const char* group) {
    return {port, path, access, group};
}

}  // namespace

// Lets QTest carry the vector as a column type in blockedPortsAdvice. The macro has to stand
// outside any namespace, hence the full name.
Q_DECLARE_METATYPE(std::vector<korvalin::BlockedPort>)

class SearchTest : public QObject {
    Q_OBJECT

  private slots:
    // Nothing on COM1, other equipment on COM2, electronics that talk only at 9600 on COM3.
    void startupFindsElectronicsOnTheirPortAndRate() {
        // The order matters: ports are added first, then the simulator starts, and only then is
        // the window fetched and made to search.
        SimulatedWindow fixture;
        sim::PortConfig silent;
        silent.com = 1;
        silent.kind = sim::DeviceKind::Silent;
        sim::PortConfig other;
        other.com = 2;
        other.kind = sim::DeviceKind::OtherEquipment;
        fixture.Add(silent);
        fixture.Add(other);
        // The search has to pass two wrong ports to get here. The version word 0x0210 is what
        // makes the splash say Orla-c and the type come out as 2; the last argument is the only
        // rate at which this device answers.
        fixture.Add(Electronics(3, 0x0210, 0x0103, 9600));
        fixture.StartSimulator();
        TMainForm& window = fixture.Window();

        QVERIFY(SimulatedWindow::Search(window));

        TStartup& splash = window.Startup();
        QCOMPARE(splash.windowTitle(), QStringLiteral("Searching for Korvalin Electronics..."));
        QCOMPARE(splash.Text(), QStringLiteral("Orla-c electronics found on COM3"));
        // The splash is hidden once the search ends but keeps its last text, which is why the text
        // can still be compared.
        QVERIFY(!splash.isVisible());
        QCOMPARE(window.Device().Link()->PortNumber(), 3);
        QVERIFY(window.Device().Link()->PortOpen());
        QCOMPARE(window.Device().Link()->BaudRate(), 9600);
        // The type is compared as std::uint8_t because QCOMPARE wants both sides to have the same
        // type.
        QCOMPARE(window.Device().ElectronicsType(), std::uint8_t{2});
        QVERIFY(!window.Device().Dispatch().DemoMode());
        QCOMPARE(window.windowTitle(), kLiveDataCaption);
        QCOMPARE(CommandsNotAsIn(fixture, true).join(", "), QString());
        // Default settings: counts.
        QCOMPARE(fixture.Find<QLineEdit>("ResolutionBox")->text(), QStringLiteral(" 1.0 counts"));
        QCOMPARE(fixture.Find<QLineEdit>("UnitsBox")->text(), QStringLiteral("counts"));
        QVERIFY(StatusDataMoves(window));
        // A search that succeeds asks the user nothing.
        QVERIFY(fixture.Prompts().asked.isEmpty());
    }

    // The settings on disk decide the units of live operation, and the resolution follows them,
    // not the settings the window held before the search.
    void liveModeUnitsFollowTheSettingsLoaded() {
        SimulatedWindow fixture;
        fixture.Add(Electronics(1));
        fixture.StartSimulator();
        TMainForm& window = fixture.Window();
        Settings onDisk;
        onDisk.encodertype = static_cast<std::int32_t>(EncoderUnitType::Linear);
        onDisk.unittype = 1;
        onDisk.units = "microns";
        // Written after the window exists, so the window already holds other settings; only a
        // search that loads the file again can bring in the microns.
        QVERIFY(SaveSettings(fixture.SettingsDirectory(), onDisk));

        QVERIFY(SimulatedWindow::Search(window));

        QCOMPARE(window.CurrentSettings().units, std::string("microns"));
        QCOMPARE(fixture.Find<QLineEdit>("UnitsBox")->text(), QStringLiteral("microns"));
        // Only the unit is compared, because the number before it depends on the interpolation
        // depth the electronics report.
        QVERIFY(fixture.Find<QLineEdit>("ResolutionBox")->text().endsWith(" microns"));
        // Twenty microns are shared among depth + 1 steps: a depth of 399 would give 20 / 400 =
        // 0.05 microns per step.
        const float expected =
            20.0f / static_cast<float>(window.Device().Link()->InterpDepth() + 1);
        // The comparison is relative, as suits a float quotient. qFuzzyCompare does not work
        // against zero, but the expected value is above zero here.
        QVERIFY(qFuzzyCompare(window.Units().unitsPerStep, expected));
        QCOMPARE(window.CurrentSettings().positionDecimals, 5);
    }

    void nothingFoundIgnoreGoesToDemoMode() {
        SimulatedWindow fixture;
        fixture.StartSimulator();
        TMainForm& window = fixture.Window();
        // Answers are queued before the search, because the prompt opens and is answered while
        // Search is still running.
        fixture.Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};

        // A true result means that the search came to its end, not that it found something; here
        // it is true with no port at all.
        QVERIFY(SimulatedWindow::Search(window));

        QCOMPARE(fixture.Prompts().asked, QStringList{kCannotDetect});
        QVERIFY(window.Device().Dispatch().DemoMode());
        QCOMPARE(window.windowTitle(), kDemoCaption);
        QCOMPARE(CommandsNotAsIn(fixture, false).join(", "), QString());
        QVERIFY(!window.Startup().isVisible());
        // Ignore must not leave another search pending, which would take the window out of
        // demonstration mode by itself.
        QVERIFY(!fixture.Find<QTimer>("RestartTimer")->isActive());
        // The link of the last port tried stays, closed.
        QCOMPARE(window.Device().Link()->PortNumber(), kLastScannedPort);
        QVERIFY(!window.Device().Link()->PortOpen());
    }

    // Retry searches every port again 300 ms later and finds electronics that woke up meanwhile.
    void retrySearchesAgain() {
        SimulatedWindow fixture;
        sim::Port& port = fixture.Add(Electronics(1));
        fixture.StartSimulator();
        // A minute outlasts the first search, so that search is sure to fail; the silence is
        // lifted by hand further down.
        port.silenceFor(std::chrono::minutes(1));
        TMainForm& window = fixture.Window();
        fixture.Prompts().searchFailedAnswers = {SearchFailedChoice::Retry};

        // Returns after the failed first round, with the second one only scheduled. That leaves
        // time to look at the timer before it fires.
        QVERIFY(SimulatedWindow::Search(window));

        auto* restart = fixture.Find<QTimer>("RestartTimer");
        QVERIFY(restart->isActive());
        QCOMPARE(restart->interval(), 300);
        QVERIFY(!window.Startup().isVisible());
        // The timer can fire only while events are processed, so lifting the silence before
        // WaitFor makes sure that the second round meets electronics that answer.
        port.silenceFor(std::chrono::milliseconds(0));
        // A stopped timer only shows that the second round has begun, so the end of the search is
        // waited for as well.
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return !restart->isActive() && !window.Connection().SearchUnderway(); }));
        QVERIFY(!window.Device().Dispatch().DemoMode());
        QCOMPARE(window.Startup().Text(), QStringLiteral("Orla-c electronics found on COM1"));
        QCOMPARE(window.windowTitle(), kLiveDataCaption);
        QVERIFY(StatusDataMoves(window));
        // Still one prompt: the second round succeeded and did not ask again.
        QCOMPARE(fixture.Prompts().asked, QStringList{kCannotDetect});
    }

    // The cable was pulled and plugged in again: the port the link holds is dead, so Yes must
    // open it anew. The link stays, with its data sets and software zero, except that the
    // index-mode models in an index mode lose the zero as after a search.
    void recoveryYesReconnectsAfterHangUp_data() {
        QTest::addColumn<int>("versionWord");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("zeroCleared");
        QTest::newRow("Orla-c keeps the zero") << 0x0210 << "Orla-c" << false;
        QTest::newRow("OssaN in index mode 2 loses it") << 0x0305 << "OssaN (Orla-cn)" << true;
    }
    void recoveryYesReconnectsAfterHangUp() {
        QFETCH(int, versionWord);
        QFETCH(QString, found);
        QFETCH(bool, zeroCleared);
        SimulatedWindow fixture;
        sim::Port& port = fixture.Add(Electronics(1, static_cast<std::uint16_t>(versionWord)));
        fixture.StartSimulator();
        GoLive(fixture);
        TMainForm& window = fixture.Window();
        ElectronicsLink* link = window.Device().Link();
        // A value the electronics would not produce by themselves in this test, so finding it
        // later proves that the store was kept, and finding 0 that it was cleared.
        link->Store().Flags().zeroOffset = 4321;
        fixture.Prompts().recoveryAnswers = {RecoveryChoice::Reconnect};

        port.hangUp();
        port.comeBack();

        // SearchUnderway is also false before the loss is noticed, so the prompt must have been
        // asked before that condition means anything.
        QVERIFY(SimulatedWindow::WaitFor([&] {
            return Asked(fixture, kCommunicationError) >= 1 &&
                   !window.Connection().SearchUnderway();
        }));
        QVERIFY(!window.Device().Dispatch().DemoMode());
        // The same pointer as before the loss: Yes opens the port anew on the old link and does
        // not build another.
        QCOMPARE(window.Device().Link(), link);
        QVERIFY(link->PortOpen());
        QCOMPARE(window.Startup().Text(), found + QStringLiteral(" electronics found on COM1"));
        QVERIFY(!window.Startup().isVisible());
        QCOMPARE(window.windowTitle(), kLiveDataCaption);
        // QCOMPARE needs plain values, hence the load. In the OssaN row the zero becomes 0
        // although the link and its store are the same ones.
        QCOMPARE(link->Store().Flags().zeroOffset.load(), zeroCleared ? 0 : 4321);
        // The rule that clears the zero also switches Reset Position off, so the two expectations
        // always go together.
        QCOMPARE(fixture.Find<QWidget>("ResetPositionButton")->isEnabled(), !zeroCleared);
        QVERIFY(StatusDataMoves(window));
        QCOMPARE(fixture.Prompts().asked, QStringList{kCommunicationError});
    }

    // The electronics stay silent: Yes fails and asks again; No leaves demonstration mode.
    void recoveryYesWhileStillSilentAsksAgainThenNo() {
        SimulatedWindow fixture;
        sim::Port& port = fixture.Add(Electronics(1));
        fixture.StartSimulator();
        GoLive(fixture);
        TMainForm& window = fixture.Window();
        // The answers are used in order: Reconnect for the first prompt, which fails, then
        // DemoMode for the second.
        fixture.Prompts().recoveryAnswers = {RecoveryChoice::Reconnect, RecoveryChoice::DemoMode};

        // The silence lasts longer than the 30 seconds allowed below, so the reconnection cannot
        // succeed by chance.
        port.silenceFor(std::chrono::minutes(1));

        // A longer limit than the default, because the failing exchange and the failing
        // reconnection both have to run out before the second prompt.
        QVERIFY(SimulatedWindow::WaitFor([&] { return window.Device().Dispatch().DemoMode(); },
                                         std::chrono::seconds(30)));
        QCOMPARE(fixture.Prompts().asked, (QStringList{kCommunicationError, kCommunicationError}));
        QCOMPARE(window.windowTitle(), kDemoCaption);
        QCOMPARE(CommandsNotAsIn(fixture, false).join(", "), QString());
        QVERIFY(!window.Device().Link()->PortOpen());
        // Demonstration mode must leave no thread at work on the closed port.
        QVERIFY(!window.Device().Store().IsBusy());
        QVERIFY(!window.Startup().isVisible());

        // A search from demonstration mode starts a new alarm history, even when it fails.
        QVERIFY2(!window.Status().AlarmHistory().empty(), "the live run left no history");
        fixture.Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};
        QVERIFY(SimulatedWindow::Search(window));
        // Lifted only after the search has returned; any sooner and the search would find the
        // electronics and never fail.
        port.silenceFor(std::chrono::milliseconds(0));
        QVERIFY(window.Status().AlarmHistory().empty());
        QVERIFY(window.Device().Dispatch().DemoMode());
    }

    // All closes the port and searches every port again 300 ms later, with a new link.
    void recoveryAllSearchesAgain() {
        SimulatedWindow fixture;
        sim::Port& port = fixture.Add(Electronics(1));
        fixture.StartSimulator();
        GoLive(fixture);
        TMainForm& window = fixture.Window();
        window.Device().Store().Flags().zeroOffset = 4321;  // marks the old link
        fixture.Prompts().recoveryAnswers = {RecoveryChoice::SearchAll};

        port.hangUp();
        port.comeBack();

        // The prompt is counted before the new search begins, so the count alone proves little.
        // The marker 4321 gives way to 0 only with the store of a new link, and the remaining
        // conditions wait until that link is open.
        QVERIFY(SimulatedWindow::WaitFor([&] {
            return Asked(fixture, kCommunicationError) == 1 &&
                   window.Device().Store().Flags().zeroOffset == 0 &&
                   !window.Connection().SearchUnderway() && window.Device().Link() != nullptr &&
                   window.Device().Link()->PortOpen();
        }));
        QVERIFY(!window.Device().Dispatch().DemoMode());
        QCOMPARE(window.windowTitle(), kLiveDataCaption);
        // No further round may be pending, or the new link would soon be replaced again.
        QVERIFY(!fixture.Find<QTimer>("RestartTimer")->isActive());
        QVERIFY(StatusDataMoves(window));
        QCOMPARE(fixture.Prompts().asked, QStringList{kCommunicationError});
    }

    // A search asked for while the status thread still runs on the link lets the thread end
    // before the link goes, and then searches.
    void searchWaitsForTheRunningThread() {
        SimulatedWindow fixture;
        fixture.Add(Electronics(1));
        fixture.StartSimulator();
        GoLive(fixture);
        TMainForm& window = fixture.Window();
        window.Device().Store().Flags().zeroOffset = 4321;  // marks the old link

        QVERIFY(SimulatedWindow::Search(window));

        // Search came back without searching: it put the work off to the timer because the thread
        // still uses the link.
        QVERIFY(fixture.Find<QTimer>("RestartTimer")->isActive());
        // The marker goes with the old link, so reading 0 shows that the link was replaced after
        // the thread had ended.
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return window.Device().Store().Flags().zeroOffset == 0; }));
        QVERIFY(!window.Device().Dispatch().DemoMode());
        QVERIFY(StatusDataMoves(window));
        // Giving up a working link on request is not a loss of the connection, so no recovery
        // prompt may appear.
        QVERIFY(fixture.Prompts().asked.isEmpty());
    }

    // Only the index-mode models in an index mode lose Reset Position.
    void indexModeRule_data() {
        QTest::addColumn<int>("versionWord");
        QTest::addColumn<int>("indexMode");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("resetPositionOff");
        QTest::newRow("code 3, mode 2") << 0x0305 << 2 << "OssaN (Orla-cn)" << true;
        QTest::newRow("code 6, mode 2") << 0x03A0 << 2 << "OssaN (Orla-xn)" << true;
        QTest::newRow("code 3, mode 0") << 0x0305 << 0 << "OssaN (Orla-cn)" << false;
        // The register holds the same 2 as in the first two rows, but on this model it is a
        // frequency and not an index mode, so Reset Position stays enabled.
        QTest::newRow("code 2, frequency 2") << 0x0210 << 2 << "Orla-c" << false;
    }
    void indexModeRule() {
        QFETCH(int, versionWord);
        QFETCH(int, indexMode);
        QFETCH(QString, found);
        QFETCH(bool, resetPositionOff);
        SimulatedWindow fixture;
        fixture.Add(Electronics(1, static_cast<std::uint16_t>(versionWord)));
        fixture.StartSimulator();
        SetIndexMode(1, indexMode);
        TMainForm& window = fixture.Window();

        QVERIFY(SimulatedWindow::Search(window));

        QCOMPARE(window.Startup().Text(), found + QStringLiteral(" electronics found on COM1"));
        // Only the low four bits are compared: a register reading 0x12 would give 2. Whatever
        // stands in the higher bits does not matter to this test.
        QCOMPARE(window.Device().Link()->StateFreq() & 0x0F, indexMode);
        QCOMPARE(fixture.Find<QWidget>("ResetPositionButton")->isEnabled(), !resetPositionOff);
        // The menu item goes through CommandEnabled, which reads its state even when the item is
        // hidden.
        QCOMPARE(CommandEnabled(fixture, "ResetPosition1"), !resetPositionOff);
    }

    // A port held by another program is named in Cannot Detect with the others, and the remedy
    // follows.
    void busyPortIsNamedInCannotDetectWithItsRemedy() {
        SimulatedWindow fixture;
        sim::Port& port = fixture.Add(Electronics(1));
        sim::PortConfig silent;
        silent.com = 2;
        silent.kind = sim::DeviceKind::Silent;
        sim::Port& quiet = fixture.Add(silent);
        fixture.StartSimulator();
        // Opens COM1 the way another program would and keeps it. The electronics there would
        // answer, so being held is the only reason for the search to miss them.
        const bvcmds::OpenedDevice holder = bvcmds::openSerialDevice(port.path().string());
        QCOMPARE(holder.access, PortAccess::Available);
        TMainForm& window = fixture.Window();
        fixture.Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};

        QVERIFY(SimulatedWindow::Search(window));
        // Closed only after the search, which must meet the port while it is held, and ahead of
        // the comparisons, which leave the test when they fail.
        bvcmds::closeSerialDevice(holder.fd);

        QCOMPARE(fixture.Prompts().asked, QStringList{kCannotDetect});
        // The simulator decides the paths, so they are filled in at run time. The two-argument
        // form of arg replaces both markers in one pass, so a percent sign in the first path could
        // not upset the second.
        QCOMPARE(fixture.Prompts().cannotDetectTexts,
                 QStringList{QStringLiteral(
                                 "Ports tried:\n"
                                 "COM1 (%1): could not be opened: the device is in use by another "
                                 "program\n"
                                 "COM2 (%2): opened, but nothing answered at 38400 or 9600 baud\n\n"
                                 "Another program holds COM1: close it, then search again.")
                                 .arg(QString::fromStdString(port.path().string()),
                                      QString::fromStdString(quiet.path().string()))});
        QVERIFY(window.Device().Dispatch().DemoMode());
    }

    void blockedPortsAdvice_data() {
        QTest::addColumn<std::vector<BlockedPort>>("ports");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing") << std::vector<BlockedPort>{} << QString();
        // Neither state can be cured by a group change or by closing a program, so no advice is
        // given, even with the group root.
        QTest::newRow("not a terminal, missing: nothing to do")
            << std::vector{Blocked(5, "/tmp/x", PortAccess::NotATerminal, "root"),
                           Blocked(6, "", PortAccess::OtherError, "")}
            << QString();
        QTest::newRow("denied, dialout")
            << std::vector{Blocked(1, "/dev/ttyUSB0", PortAccess::PermissionDenied, "dialout")}
            << "To use COM1, add your user to the group that owns the device, then log out and in "
               "again:\n    sudo usermod -aG dialout $USER";
        // COM3 is named in the sentence, but its unknown owner adds nothing to the command. The
        // groups stand in the order of the ports, and two of them turn "group that owns the
        // device" into the plural.
        QTest::newRow("denied, two groups, owner unknown")
            << std::vector{Blocked(1, "/dev/ttyUSB0", PortAccess::PermissionDenied, "uucp"),
                           Blocked(2, "/dev/ttyACM0", PortAccess::PermissionDenied, "dialout"),
                           Blocked(3, "/dev/ttyS0", PortAccess::PermissionDenied, "")}
            << "To use COM1, COM2 and COM3, add your user to the groups that own the devices, "
               "then log out and in again:\n    sudo usermod -aG uucp,dialout $USER";
        // Joining the group root is never suggested; the text sends the user to the administrator
        // instead.
        QTest::newRow("denied, root's group")
            << std::vector{Blocked(4, "/dev/ttyS3", PortAccess::PermissionDenied, "root")}
            << "COM4 belongs to the group root: ask your administrator for read and write access "
               "to the device.";
        // Each cause gets its own paragraph, denied ports first, with a blank line between. The
        // group of a busy port plays no part: COM7 and COM8 belong to dialout too, yet do not
        // appear in the command.
        QTest::newRow("denied and busy")
            << std::vector{Blocked(1, "/dev/ttyUSB0", PortAccess::PermissionDenied, "dialout"),
                           Blocked(7, "/dev/ttyUSB1", PortAccess::Busy, "dialout"),
                           Blocked(8, "/dev/ttyUSB2", PortAccess::Busy, "dialout")}
            << "To use COM1, add your user to the group that owns the device, then log out and in "
               "again:\n    sudo usermod -aG dialout $USER"
               "\n\nAnother program holds COM7 and COM8: close it, then search again.";
    }
    void blockedPortsAdvice() {
        QFETCH(std::vector<BlockedPort>, ports);
        QFETCH(QString, text);
        QCOMPARE(BlockedPortsAdvice(ports), text);
    }

    // The path comes from the port map and the group from the device itself.
    void blockedPortsAreDescribedFromTheMapAndTheDevice() {
        // An ordinary file will do as the device, since only its path and its group are looked at.
        QTemporaryFile device;
        QVERIFY(device.open());
        const std::string path = device.fileName().toStdString();
        // The map must be set before DescribeBlockedPorts reads it. It names port 5 only, which
        // leaves port 6 without a path.
        setenv("BVCMDS_PORTS", ("5=" + path).c_str(), 1);
        const std::vector<BlockedPort> described =
            DescribeBlockedPorts({{5, PortAccess::NotATerminal}, {6, PortAccess::OtherError}});
        // Removed before the comparisons, which leave the test when they fail; otherwise the map
        // would stay in force for whatever runs later in this process.
        unsetenv("BVCMDS_PORTS");

        QCOMPARE(described.size(), std::size_t{2});
        QCOMPARE(described[0].path, path);
        // A new file normally takes the effective group of the process that makes it, so that
        // group is the one expected.
        const group* own = getgrgid(getegid());
        QVERIFY(own != nullptr);
        QCOMPARE(described[0].group, std::string(own->gr_name));
        QVERIFY(described[1].path.empty());
        // Without a path there is no device to ask, so the group stays empty as well.
        QVERIFY(described[1].group.empty());
        // A path that does not exist gives an empty name, which the advice treats as an owner not
        // known.
        QVERIFY(OwningGroup("/nonexistent/korvalin-device").empty());
    }
};

// Supplies main with a QApplication, which the widgets need, and runs each private slot as a test;
// a slot ending in _data feeds its rows to the test of the same name.
QTEST_MAIN(SearchTest)
#include "search_test.moc"
