// The device setting commands against simulated electronics: from their buttons, menu items and
// shortcuts through their prompts and the dispatcher to the electronics' registers and counters,
// the readouts they leave, Cancel, the failure that brings the recovery prompt, and the commands
// that must do nothing without electronics.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "bvcmds.h"
#include "core/acquisition/data_sets.h"
#include "core/commands/device_command_texts.h"
#include "core/electronics/sync_check.h"
#include "core/settings/settings_file.h"
#include "dialogs/startup_form.h"
#include "platform/qt_text.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::SimulatedWindow;
using std::chrono::milliseconds;

namespace {

constexpr int kCom = 3;
// Every register write of the protocol is this request.
constexpr std::uint8_t kWriteCommand = 0x50;
constexpr std::uint8_t kSoftwareResetCommand = 0x64;

constexpr std::uint16_t kPelion = 0x0000;
constexpr std::uint16_t kVelaC = 0x0110;
constexpr std::uint16_t kOrlaC = 0x0210;
constexpr std::uint16_t kOrlaX = 0x0225;
constexpr std::uint16_t kOrlaXn = 0x03A0;

const QString kInterpolationPrompt = QStringLiteral("Input: Input New Interpolation Level");
const QString kFrequencyPrompt = QStringLiteral("Choose: Choose New Maximum Output Frequency");
const QString kIndexModePrompt = QStringLiteral("Choose: Choose Index Mode of Operation");
const QString kCommunicationError = QStringLiteral("CommunicationError");

QString Warning(std::string_view text) {
    return QStringLiteral("Warning: ") + ToQString(text);
}

// How a command is given: its button, its menu item, or its shortcut key on the window.
enum class Via { Button, Menu, Shortcut };

}  // namespace

Q_DECLARE_METATYPE(Via)

class DeviceCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;
    sim::Port* port_ = nullptr;

    TMainForm& Window() { return sim_->Window(); }
    testing_support::ScriptedPrompts& Prompts() { return sim_->Prompts(); }
    QTimer& DispatcherTimer() { return *sim_->Find<QTimer>("ReadWriteTimer"); }
    QToolButton& Button(const char* name) { return *sim_->Find<QToolButton>(name); }
    QAction& Item(const char* name) { return *sim_->Find<QAction>(name); }
    QString Box(const char* name) { return sim_->Find<QLineEdit>(name)->text(); }
    QString Position() { return sim_->Find<QLabel>("EncoderPositionText")->text(); }
    RingControl& StatusRing() {
        return Window().Device().Store().Ring(DataFileKind::SetupStatus).control;
    }
    std::uint64_t Writes() { return port_->counters().frames(kWriteCommand); }
    std::uint64_t FailedTransactions() {
        return Window().Device().Store().Flags().failedTransactions;
    }

    [[nodiscard]] bool WaitPerformed() {
        return SimulatedWindow::WaitFor([&] { return sim_->DispatcherIdle(); });
    }
    [[nodiscard]] bool StatusDataMoves() {
        const std::int32_t start = StatusRing().fill.WriteIndex();
        return SimulatedWindow::WaitFor([&] { return StatusRing().fill.WriteIndex() != start; });
    }

    void Give(Via via, const char* button, const char* item, const QKeySequence& key) {
        switch (via) {
            case Via::Button:
                Button(button).click();
                break;
            case Via::Menu:
                Item(item).trigger();
                break;
            case Via::Shortcut:
                // The search's splash was the active window; keys go to the main window now.
                Window().activateWindow();
                QVERIFY(SimulatedWindow::WaitFor(
                    [&] { return QApplication::activeWindow() == &Window(); }));
                QTest::keySequence(&Window(), key);
                break;
        }
    }

    // One centring: Set Frequency stays off while the index centres and comes back with
    // " index centered". `reported` is false when the centring ended without that report.
    void CenterIndexOnce(Via via, bool& reported) {
        const std::uint64_t writes = Writes();
        Prompts().confirmAnswers = {true};
        Prompts().asked.clear();
        Give(via, "CenterIndexButton", "LocateIndex1", {});
        QCOMPARE(Prompts().asked, QStringList{Warning(kCenterIndexWarning)});
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::CenterIndex);
        QVERIFY(WaitPerformed());

        QCOMPARE(Writes(), writes + 1);
        QVERIFY(!Button("SetFrequencyButton").isEnabled());
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return Box("IndexBox") == QStringLiteral(" centering index..."); }));
        QVERIFY(!Button("SetFrequencyButton").isEnabled());
        QVERIFY(SimulatedWindow::WaitFor([&] { return Button("SetFrequencyButton").isEnabled(); }));
        reported = Box("IndexBox") == QStringLiteral(" index centered");
    }

    // Live in the Status and Setup view on the given model.
    [[nodiscard]] bool GoLive(std::uint16_t versionWord = kOrlaC,
                              const sim::Identity* identity = nullptr) {
        sim::PortConfig config = testing_support::Electronics(kCom, versionWord);
        if (identity != nullptr) {
            config.identity = *identity;
            config.identity.versionWord = versionWord;
        }
        config.timings.centring = milliseconds(300);
        port_ = &sim_->Add(config);
        sim_->StartSimulator();
        return sim_->GoLive();
    }

    // The status view stopped: no thread owns the line, so the test may read the registers, and
    // commands leave it stopped.
    [[nodiscard]] bool Stopped() {
        Button("StopButton").click();
        return WaitPerformed() && !Window().Device().Store().IsBusy();
    }

    // Register values as the electronics hold them, read straight through the library.
    static int DeviceStateFreq() { return SyncCheck(kCom) ? ReadStateFreqReg(kCom) : -100; }
    static int DeviceInterpDepth() { return SyncCheck(kCom) ? ReadInterpDepth(kCom) : -100; }
    // Sets the frequency/state register behind the window's back, and lets the link read it.
    [[nodiscard]] bool Preset(int stateFreq) {
        return SyncCheck(kCom) && WriteStateFreqReg(kCom, stateFreq) == ResultOk &&
               Window().Device().Link()->ReadSettings();
    }

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() { sim_.reset(); }

    // The menu items of the commands are there, the two hidden ones present but not visible.
    void menuItemsShown() {
        QVERIFY(GoLive());
        for (const char* name :
             {"Korvalinversion1", "Interpolation1", "Bandwidth1", "EngineeringDisplay1",
              "LocateIndex1", "ResetPosition1", "Zeroposition1", "SoftwareSystemReset1",
              "AboutKorvalinSoftware1"}) {
            QVERIFY2(Item(name).isVisible(), name);
            QVERIFY2(Item(name).isEnabled(), name);
        }
        QVERIFY(!Item("AdaptiveGainandOffset1").isVisible());
        QVERIFY(!Item("HardwareReset1").isVisible());
    }

    // Set Interpolation from its button, F9 in the menu and the F9 key: the prompt opens with
    // the level the electronics reported each time, refuses levels out of the model's range and
    // whatever is not an integer, and the register receives the accepted level minus 1.
    void setInterpolation_data() {
        QTest::addColumn<Via>("via");
        QTest::addColumn<quint16>("model");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("informed");
        QTest::addColumn<int>("depth");
        const QString k256 =
            QStringLiteral("Information: Please input an integer between 4 and 256");
        const QString k1024 =
            QStringLiteral("Information: Please input an integer between 4 and 1024");
        QTest::newRow("Vela-c, button")
            << Via::Button << quint16(kVelaC) << QStringList{"3", "257", "100"}
            << QStringList{k256, k256} << 99;
        QTest::newRow("Orla-x, menu") << Via::Menu << quint16(kOrlaX) << QStringList{"1025", "1024"}
                                      << QStringList{k1024} << 1023;
        QTest::newRow("Orla-x, F9")
            << Via::Shortcut << quint16(kOrlaX) << QStringList{"4"} << QStringList{} << 3;
        QTest::newRow("not integers")
            << Via::Button << quint16(kVelaC)
            << QStringList{"4.5", "   ", "-2147483648", "99999999999", "abc", "256"}
            << QStringList{} << 255;
    }
    void setInterpolation() {
        QFETCH(Via, via);
        QFETCH(quint16, model);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, informed);
        QFETCH(int, depth);
        QVERIFY(GoLive(model));
        QVERIFY(Stopped());
        const int before = DeviceInterpDepth();
        const QString reported = QString::number(before + 1);
        for (const QString& text : typed) {
            Prompts().inputAnswers.push_back(text);
        }

        Give(via, "SetInterpolationButton", "Interpolation1", QKeySequence(Qt::Key_F9));
        QCOMPARE(Prompts().asked.count(kInterpolationPrompt), typed.size());
        QStringList infos;
        for (const QString& question : Prompts().asked) {
            if (question.startsWith(QStringLiteral("Information: "))) {
                infos << question;
            }
        }
        QCOMPARE(infos, informed);
        for (const InputPrompt& prompt : Prompts().inputPrompts) {
            QCOMPARE(ToQString(prompt.text), reported);  // never the last value typed
        }
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::SetInterpolation);
        QCOMPARE(DispatcherTimer().interval(), 300);
        QVERIFY(WaitPerformed());
        QVERIFY(!Window().Device().Store().IsBusy());  // stopped, it stays stopped

        QCOMPARE(DeviceInterpDepth(), depth);
        QCOMPARE(Box("InterpolationBox"), QString::number(depth + 1));
        // The next prompt opens with the new level.
        Prompts().inputAnswers.push_back(std::nullopt);
        Give(via, "SetInterpolationButton", "Interpolation1", QKeySequence(Qt::Key_F9));
        QCOMPARE(ToQString(Prompts().inputPrompts.back().text), QString::number(depth + 1));
        QVERIFY(Prompts().unexpected.isEmpty());
    }

    // The new level takes effect live: the view runs again and the resolution follows it.
    void setInterpolationLive() {
        Settings linear;
        linear.encodertype = static_cast<std::int32_t>(EncoderUnitType::Linear);
        linear.units = "nanometers";
        QVERIFY(SaveSettings(sim_->SettingsDirectory(), linear));
        QVERIFY(GoLive(kOrlaC));
        const QString resolution = Box("ResolutionBox");
        Prompts().inputAnswers = {QStringLiteral("512")};
        Button("SetInterpolationButton").click();
        QVERIFY(WaitPerformed());
        QCOMPARE(Box("InterpolationBox"), QStringLiteral("512"));
        QCOMPARE(Window().Device().Link()->InterpDepth(), 511);
        QVERIFY(Box("ResolutionBox") != resolution);
        QVERIFY(StatusDataMoves());
    }

    // Eight-step models: the prompt preselects setting 1 for register 6, setting 7 writes code
    // 0, and the readout shows it.
    void setFrequencyEightStep_data() {
        QTest::addColumn<Via>("via");
        QTest::newRow("button") << Via::Button;
        QTest::newRow("menu") << Via::Menu;
        QTest::newRow("F10") << Via::Shortcut;
    }
    void setFrequencyEightStep() {
        QFETCH(Via, via);
        QVERIFY(GoLive(kOrlaX));
        QVERIFY(Stopped());
        QVERIFY(Preset(6));
        Prompts().choiceAnswers = {6};  // "6.25 MHz  - 25.0 Million quad states/sec (setting 7)"

        Give(via, "SetFrequencyButton", "Bandwidth1", QKeySequence(Qt::Key_F10));
        QCOMPARE(Prompts().asked, QStringList{kFrequencyPrompt});
        QCOMPARE(Prompts().choicePrompts.front().selected, std::optional<int>(0));
        QCOMPARE(Prompts().choicePrompts.front().items.size(), std::size_t{8});
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::SetStateFreq);
        QVERIFY(WaitPerformed());

        QCOMPARE(DeviceStateFreq(), 0);
        QCOMPARE(Box("FrequencyBox"), QStringLiteral(" 6.25 MHz"));
    }

    // A six-step model whose register holds a code without an item: nothing is preselected, and
    // OK without a choice (which the prompt answers as Cancel) writes nothing.
    void sixStepCodeWithoutAnItem() {
        QVERIFY(GoLive(kOrlaC));
        QVERIFY(Stopped());
        QVERIFY(Preset(9));
        const std::uint64_t writes = Writes();
        Prompts().choiceAnswers = {std::nullopt};
        Button("SetFrequencyButton").click();
        QCOMPARE(Prompts().choicePrompts.front().selected, std::optional<int>());
        QVERIFY(!DispatcherTimer().isActive());
        SimulatedWindow::Pump(milliseconds(400));
        QCOMPARE(Writes(), writes);
        QCOMPARE(DeviceStateFreq(), 9);
    }

    // The code chosen at OK is what is written, whatever is chosen in another prompt before the
    // dispatcher performs it; the adaptive bit stays as the electronics had it.
    void choiceTravelsWithTheRequest() {
        QVERIFY(GoLive(kOrlaC));
        QVERIFY(Stopped());
        QVERIFY(Preset(0x10));  // adaptive correction on
        Prompts().choiceAnswers = {4, 0};
        Button("SetFrequencyButton").click();
        QCOMPARE(Window().Device().Dispatch().State().pending->argument, 4);
        Item("EngineeringDisplay1").trigger();  // the same choice prompt, another item
        QVERIFY(Window().EngineeringWritesEnabled());
        QVERIFY(WaitPerformed());
        QCOMPARE(DeviceStateFreq(), 0x14);
        QCOMPARE(Box("FrequencyBox"), QStringLiteral(" 450 kHz"));
    }

    // Index-mode models: any mode but "No changes made to position word at index" clears the
    // software zero and turns both Reset Position controls off; that mode turns them on again.
    void indexModeAndResetPosition() {
        QVERIFY(GoLive(kOrlaXn));
        QCOMPARE(Button("SetFrequencyButton").text(), QStringLiteral("Set Index Mode"));
        // The electronics start in mode 2, so the search has turned Reset Position off.
        QVERIFY(!Button("ResetPositionButton").isEnabled());
        QVERIFY(Stopped());

        Prompts().choiceAnswers = {0, 2};
        Button("SetFrequencyButton").click();
        QCOMPARE(Prompts().asked, QStringList{kIndexModePrompt});
        QCOMPARE(Prompts().choicePrompts.back().selected, std::optional<int>(2));
        QVERIFY(WaitPerformed());
        QCOMPARE(DeviceStateFreq(), 0);
        QCOMPARE(Box("FrequencyBox"), QStringLiteral(" No change to PW"));
        QVERIFY(Button("ResetPositionButton").isEnabled());
        QVERIFY(Item("ResetPosition1").isEnabled());

        Window().Device().Store().Flags().zeroOffset = 1234;
        Item("Bandwidth1").trigger();  // "Clear fringe counter on every encounter with index"
        QVERIFY(WaitPerformed());
        QCOMPARE(DeviceStateFreq(), 2);
        QCOMPARE(Box("FrequencyBox"), QStringLiteral(" Clear FC all"));
        QCOMPARE(Window().Device().Store().Flags().zeroOffset.load(), 0);
        QVERIFY(!Button("ResetPositionButton").isEnabled());
        QVERIFY(!Item("ResetPosition1").isEnabled());
    }

    // Center Index after its warning: the electronics centre, Set Frequency stays off until
    // they report the index centred, then comes back.
    void centerIndex_data() {
        QTest::addColumn<Via>("via");
        QTest::newRow("button") << Via::Button;
        QTest::newRow("menu") << Via::Menu;
    }
    void centerIndex() {
        QFETCH(Via, via);
        QVERIFY(GoLive(kOrlaC));
        // The electronics report the centred index in one status word only. A transaction the
        // loaded test machine let time out loses that word, and the window then rightly shows
        // the index as never reported; such an attempt proves nothing, so it is made again.
        for (int attempt = 1;; ++attempt) {
            const std::uint64_t lost = FailedTransactions();
            bool reported = false;
            CenterIndexOnce(via, reported);
            if (QTest::currentTestFailed() || reported) {
                return;
            }
            QVERIFY2(FailedTransactions() != lost, "the centred index was never reported");
            QVERIFY2(attempt < 3, "every attempt lost a transaction");
            qWarning("a transaction was lost while the index centred; centring again");
        }
    }
    // Zero Hardware Position Counter: two commands to the counter, then the position reads zero.
    void zeroHardwareCounter() {
        QVERIFY(GoLive(kOrlaC));
        QVERIFY(SimulatedWindow::WaitFor([&] { return Position() != QStringLiteral("0"); }));
        const std::uint64_t writes = Writes();
        Prompts().confirmAnswers = {true};
        Item("Zeroposition1").trigger();
        QCOMPARE(Prompts().asked, QStringList{Warning(kZeroCounterWarning)});
        QVERIFY(WaitPerformed());
        QCOMPARE(Writes(), writes + 2);
        QVERIFY(SimulatedWindow::WaitFor([&] { return Position() == QStringLiteral("0"); }));
        QVERIFY(StatusDataMoves());
    }

    // Reset Position: the software zero from the button or F12, without the dispatcher and
    // without a write.
    void resetPosition_data() {
        QTest::addColumn<Via>("via");
        QTest::newRow("button") << Via::Button;
        QTest::newRow("F12") << Via::Shortcut;
    }
    void resetPosition() {
        QFETCH(Via, via);
        QVERIFY(GoLive(kOrlaC));
        QVERIFY(SimulatedWindow::WaitFor([&] { return Position() != QStringLiteral("0"); }));
        const std::uint64_t writes = Writes();
        Give(via, "ResetPositionButton", "ResetPosition1", QKeySequence(Qt::Key_F12));
        QVERIFY(!DispatcherTimer().isActive());
        QVERIFY(SimulatedWindow::WaitFor([&] { return Position() == QStringLiteral("0"); }));
        QVERIFY(Window().Device().Store().Flags().zeroOffset != 0);
        QCOMPARE(Writes(), writes);
        QVERIFY(Prompts().asked.isEmpty());
    }

    // Software System Reset: the warning, the hourglass until it is done, one reset request,
    // the view running again.
    void softwareReset() {
        QVERIFY(GoLive(kOrlaC));
        Prompts().confirmAnswers = {true};
        Item("SoftwareSystemReset1").trigger();
        QCOMPARE(Prompts().asked, QStringList{Warning(kSoftwareResetWarning)});
        QVERIFY(QApplication::overrideCursor() != nullptr);
        QVERIFY(WaitPerformed());
        QCOMPARE(port_->counters().frames(kSoftwareResetCommand), std::uint64_t{1});
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(StatusDataMoves());
    }

    // The information dialog gets what the electronics report, with the port and baud rate.
    void electronicsInfo_data() {
        QTest::addColumn<quint16>("model");
        QTest::addColumn<QString>("typeLine");
        QTest::newRow("Orla-x") << quint16(kOrlaX) << "Korvalin Electronics Type:  Orla-x";
        QTest::newRow("Pelion") << quint16(kPelion) << "Korvalin Electronics Type:  Vela-c";
    }
    void electronicsInfo() {
        QFETCH(quint16, model);
        QFETCH(QString, typeLine);
        sim::Identity identity;
        identity.firmwareVersion = 0x0123;
        identity.powerOnHours = 5;
        identity.powerOnCycles = 42;
        QVERIFY(GoLive(model, &identity));
        Item("Korvalinversion1").trigger();
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::ShowElectronicsInfo);
        QVERIFY(WaitPerformed());
        QCOMPARE(Prompts().infoShown.size(), std::size_t{1});
        const ElectronicsInfoTexts& info = Prompts().infoShown.front();
        QCOMPARE(ToQString(info.typeLine.value_or("")), typeLine);
        QCOMPARE(ToQString(info.controllerVersion), QStringLiteral("0123"));
        QCOMPARE(ToQString(info.interpVersion),
                 QStringLiteral("%1").arg(model, 4, 16, QChar('0')).toUpper());
        QCOMPARE(ToQString(info.powerOnTime), QStringLiteral("5  hours"));
        QCOMPARE(ToQString(info.powerOnCycles), QStringLiteral("42"));
        QCOMPARE(ToQString(info.baudRate), QStringLiteral("38400"));
        QCOMPARE(ToQString(info.comPort), QStringLiteral("COM3"));
        QVERIFY(StatusDataMoves());
    }

    // The hidden Adaptive Gain and Offset item works when triggered: bit 4 of the register.
    void adaptiveGainAndOffset() {
        QVERIFY(GoLive(kOrlaC));
        QVERIFY(Stopped());
        QVERIFY(Preset(0x03));
        Prompts().choiceAnswers = {0};
        Item("AdaptiveGainandOffset1").trigger();
        QCOMPARE(Prompts().choicePrompts.front().selected, std::optional<int>(1));
        QVERIFY(WaitPerformed());
        QCOMPARE(DeviceStateFreq(), 0x13);
        QVERIFY(Window().Device().Link()->AdaptiveEnabled());
    }

    // The engineering write switch: enable with the first item, disable with the second, and
    // a cancelled prompt leaves it as it was.
    void engineeringWriteSwitch() {
        QVERIFY(GoLive(kOrlaC));
        QVERIFY(!Window().EngineeringWritesEnabled());
        Prompts().choiceAnswers = {0, std::nullopt, 1};
        Item("EngineeringDisplay1").trigger();
        QVERIFY(Window().EngineeringWritesEnabled());
        QCOMPARE(Prompts().choicePrompts.back().selected, std::optional<int>(1));
        Item("EngineeringDisplay1").trigger();
        QVERIFY(Window().EngineeringWritesEnabled());
        Item("EngineeringDisplay1").trigger();
        QVERIFY(!Window().EngineeringWritesEnabled());
        QVERIFY(!DispatcherTimer().isActive());
    }

    // Cancel (or Escape) in any prompt changes nothing: no request, no write.
    void cancelChangesNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("interpolation") << "SetInterpolationButton";
        QTest::newRow("frequency") << "SetFrequencyButton";
        QTest::newRow("center index") << "CenterIndexButton";
        QTest::newRow("zero counter") << "Zeroposition1";
        QTest::newRow("software reset") << "SoftwareSystemReset1";
        QTest::newRow("adaptive") << "AdaptiveGainandOffset1";
    }
    void cancelChangesNothing() {
        QFETCH(QString, command);
        QVERIFY(GoLive(kOrlaC));
        Prompts().inputAnswers = {std::nullopt};
        Prompts().choiceAnswers = {std::nullopt};
        Prompts().confirmAnswers = {false};
        const std::uint64_t writes = Writes();
        if (auto* item = Window().findChild<QAction*>(command)) {
            item->trigger();
        } else {
            Button(command.toLatin1().constData()).click();
        }
        QCOMPARE(Prompts().asked.size(), 1);
        QVERIFY(!DispatcherTimer().isActive());
        QVERIFY(!Window().Device().Store().Flags().stopRequested);
        SimulatedWindow::Pump(milliseconds(400));
        QCOMPARE(Writes(), writes);
        QCOMPARE(port_->counters().frames(kSoftwareResetCommand), std::uint64_t{0});
    }

    // A write that fails brings the recovery prompt; the command does not restart the view
    // while it is open, and No leaves the window in demonstration mode with nothing running.
    void failedWriteBringsTheRecoveryPrompt() {
        QVERIFY(GoLive(kOrlaC));
        bool ranWhileAsked = false;
        Prompts().recoveryAnswers = {RecoveryChoice::DemoMode};
        Prompts().whileOpen = [&](const QString& question) {
            if (question == kCommunicationError) {
                SimulatedWindow::Pump(milliseconds(300));
                ranWhileAsked = Window().Device().Store().IsBusy();
            }
        };
        Prompts().choiceAnswers = {3};
        Button("SetFrequencyButton").click();
        port_->silenceFor(std::chrono::minutes(1));
        QVERIFY(SimulatedWindow::WaitFor([&] { return sim_->Asked(kCommunicationError) == 1; }));
        QVERIFY(WaitPerformed());
        QVERIFY(!ranWhileAsked);
        QVERIFY(Window().Device().Dispatch().DemoMode());
        const std::int32_t stored = StatusRing().fill.WriteIndex();
        SimulatedWindow::Pump(milliseconds(300));
        QCOMPARE(StatusRing().fill.WriteIndex(), stored);
        QCOMPARE(sim_->Asked(kCommunicationError), 1);
    }

    // Before electronics were found, and in demonstration mode, the device commands are off;
    // and a command that is given all the same does nothing and touches no port.
    void noCommandWithoutElectronics() {
        port_ = &sim_->Add(testing_support::Electronics(kCom));
        sim_->StartSimulator();
        Window();  // made, not searched: no link yet
        const char* const commands[] = {
            "Interpolation1",   "Bandwidth1",     "LocateIndex1",         "Zeroposition1",
            "Korvalinversion1", "ResetPosition1", "SoftwareSystemReset1", "AdaptiveGainandOffset1"};
        for (const char* name : {"Interpolation1", "Bandwidth1", "LocateIndex1", "Zeroposition1",
                                 "Korvalinversion1", "ResetPosition1"}) {
            QVERIFY2(!Item(name).isEnabled(), name);
        }
        Prompts().inputAnswers = {QStringLiteral("100")};
        Prompts().choiceAnswers = {1, 1};
        Prompts().confirmAnswers = {true, true, true};
        for (const char* name : commands) {
            Item(name).setEnabled(true);
            Item(name).trigger();
        }
        for (const char* name : {"SetInterpolationButton", "SetFrequencyButton",
                                 "CenterIndexButton", "ResetPositionButton"}) {
            Button(name).setEnabled(true);
            Button(name).click();
        }
        QVERIFY(Prompts().asked.isEmpty());
        QVERIFY(!DispatcherTimer().isActive());
        SimulatedWindow::Pump(milliseconds(400));
        QCOMPARE(port_->counters().syncs, std::uint64_t{0});
    }

    // The hardware reset: only in demonstration mode, after its warning, with its splash. The
    // window answers while the ports are pulsed, and no search may take them meanwhile.
    void hardwareResetOnlyInDemoMode() {
        QVERIFY(GoLive(kOrlaC));
        Item("HardwareReset1").setEnabled(true);
        Item("HardwareReset1").trigger();
        QVERIFY(Prompts().asked.isEmpty());

        QVERIFY(Stopped());  // the recovery prompt is asked for here, with no thread on the line
        Prompts().recoveryAnswers = {RecoveryChoice::DemoMode};
        Window().RecoverCommunication();
        QVERIFY(Window().Device().Dispatch().DemoMode());
        Prompts().confirmAnswers = {true};
        Item("HardwareReset1").trigger();
        QCOMPARE(Prompts().asked.last(), Warning(kHardwareResetWarning));
        QCOMPARE(Window().Startup().windowTitle(), ToQString(kHardwareResetCaption));
        QVERIFY(Window().Startup().isVisible());
        QVERIFY(!Item("SearchForElectronics1").isEnabled());
        QVERIFY(SimulatedWindow::WaitFor([&] { return !Window().Startup().isVisible(); }));
        QVERIFY(Item("SearchForElectronics1").isEnabled());
        QVERIFY(Window().Device().Dispatch().DemoMode());
    }

    // The about box, from the Help menu: the library's version in hexadecimal.
    void aboutBox() {
        Window();
        QAction& about = Item("AboutKorvalinSoftware1");
        QVERIFY(about.isVisible());
        about.trigger();
        QCOMPARE(Prompts().aboutShown.size(), std::size_t{1});
        QCOMPARE(ToQString(Prompts().aboutShown.front().dllVersion),
                 QStringLiteral("Using DLL Version: 10"));
    }
};

QTEST_MAIN(DeviceCommandsTest)
#include "device_commands_test.moc"
