// The port the search goes to: the Serial Port dialog against simulated ports (a chosen port is
// the only one searched, automatic search goes through them all again, the choice outlives the
// window, a bad path is refused, a map from outside wins), and what Cannot Detect says about
// every port it tried.

#include <stdlib.h>

#include <QAction>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "core/electronics/port_choice.h"
#include "dialogs/serial_port_form.h"
#include "dialogs/startup_form.h"
#include "main_window/main_form.h"
#include "scripted_prompts.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::Electronics;
using korvalin::testing_support::ScriptedPrompts;
using korvalin::testing_support::SimulatedWindow;

namespace {

const QString kCannotDetect = QStringLiteral("CannotDetect");

sim::PortConfig Device(int com, sim::DeviceKind kind) {
    sim::PortConfig config;
    config.com = com;
    config.kind = kind;
    return config;
}

QString PathOf(const sim::Port& port) {
    return QString::fromStdString(port.path().string());
}

QString Variable() {
    const char* value = getenv("BVCMDS_PORTS");
    return value ? QString::fromLocal8Bit(value) : QStringLiteral("(unset)");
}

// The dialog opened from the Settings menu.
TSerialPortForm& OpenDialog(TMainForm& window) {
    window.findChild<QAction*>(QStringLiteral("SerialPort1"))->trigger();
    return window.SerialPortDialog();
}

template <typename T>
T& Control(QWidget& dialog, const char* name) {
    return *dialog.findChild<T*>(QString::fromLatin1(name));
}

// Only this port, typed in, then OK.
void ChooseTyped(TSerialPortForm& dialog, const QString& path) {
    Control<QRadioButton>(dialog, "ChosenButton").click();
    Control<QLineEdit>(dialog, "PathBox").setText(path);
    Control<QPushButton>(dialog, "OKBtn").click();
}

// The search the dialog asked for has been performed and the status thread stores samples.
bool SearchedAndLive(SimulatedWindow& fixture) {
    TMainForm& window = fixture.Window();
    if (!SimulatedWindow::WaitFor(
            [&] { return fixture.DispatcherIdle() && !window.Device().Dispatch().Pending(); })) {
        return false;
    }
    if (window.Device().Dispatch().DemoMode() || window.Device().Link() == nullptr ||
        !window.Device().Link()->PortOpen()) {
        return false;
    }
    const auto& ring = window.Device().Store().Ring(DataFileKind::SetupStatus).control;
    const std::int32_t start = ring.fill.WriteIndex();
    return SimulatedWindow::WaitFor([&] { return ring.fill.WriteIndex() != start; });
}

QString FileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return QString::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace

class SerialPortTest : public QObject {
    Q_OBJECT

  private slots:
    // Orla-c on COM1, Orla-x on COM2. Automatic search finds COM1; the dialog's OK alone, while
    // live, moves the search to the chosen device, as COM1 and the only port; automatic again
    // finds the first port once more.
    void chosenPortIsSearchedAloneAndAutomaticFindsTheFirstAgain() {
        SimulatedWindow fixture;
        fixture.Add(Electronics(1, 0x0210));
        sim::Port& second = fixture.Add(Electronics(2, 0x0225));
        fixture.StartSimulator();
        const QString simulatorMap = Variable();
        QVERIFY(fixture.GoLive());
        TMainForm& window = fixture.Window();
        QCOMPARE(window.Startup().Text(), QStringLiteral("Orla-c electronics found on COM1"));

        TSerialPortForm& dialog = OpenDialog(window);
        QVERIFY(dialog.isVisible());
        QVERIFY(Control<QRadioButton>(dialog, "AutomaticButton").isChecked());
        QVERIFY(!Control<QLineEdit>(dialog, "PathBox").isEnabled());
        ChooseTyped(dialog, PathOf(second));

        QVERIFY(!dialog.isVisible());
        QVERIFY(window.Device().Dispatch().Pending() == PendingAction::SearchElectronics);
        QVERIFY(SearchedAndLive(fixture));
        QCOMPARE(window.Startup().Text(), QStringLiteral("Orla-x electronics found on COM1"));
        QCOMPARE(window.Device().ElectronicsType(), std::uint8_t{5});
        QCOMPARE(Variable(), "1=" + PathOf(second));
        QCOMPARE(FileText(fixture.SettingsDirectory() / "port.ini"),
                 "port=" + PathOf(second) + "\r\n");
        QVERIFY(fixture.Prompts().asked.isEmpty());  // nothing asked beyond the dialog's OK

        TSerialPortForm& again = OpenDialog(window);
        QVERIFY(Control<QRadioButton>(again, "ChosenButton").isChecked());
        QCOMPARE(Control<QLineEdit>(again, "PathBox").text(), PathOf(second));
        Control<QRadioButton>(again, "AutomaticButton").click();
        Control<QPushButton>(again, "OKBtn").click();

        QVERIFY(SearchedAndLive(fixture));
        QCOMPARE(window.Startup().Text(), QStringLiteral("Orla-c electronics found on COM1"));
        QCOMPARE(Variable(), simulatorMap);
        QCOMPARE(FileText(fixture.SettingsDirectory() / "port.ini"),
                 QStringLiteral("port=automatic\r\n"));
        QVERIFY(fixture.Prompts().asked.isEmpty());
    }

    // A new window with the same settings folder searches the port chosen before.
    void theChoiceOutlivesTheWindow() {
        SimulatedWindow fixture;
        fixture.Add(Electronics(1, 0x0210));
        sim::Port& third = fixture.Add(Electronics(3, 0x0120));
        fixture.StartSimulator();
        const QString simulatorMap = Variable();
        TSerialPortForm& dialog = OpenDialog(fixture.Window());
        ChooseTyped(dialog, PathOf(third));
        QVERIFY(SearchedAndLive(fixture));

        fixture.DestroyWindow();
        QCOMPARE(Variable(), simulatorMap);  // the window gave the map back
        QVERIFY(fixture.GoLive());

        QVERIFY(fixture.Window().CurrentPortChoice() == PortChoice{third.path().string()});
        QCOMPARE(fixture.Window().Startup().Text(),
                 QStringLiteral("Vela-x electronics found on COM1"));
    }

    // The chosen adapter was unplugged: the search tries it alone and says why it failed.
    void aVanishedChosenPortIsNamedInCannotDetect() {
        SimulatedWindow fixture;
        fixture.Add(Electronics(1));
        fixture.StartSimulator();
        const std::string gone = (fixture.SettingsDirectory() / "ttyUSB7").string();
        QVERIFY(SavePortChoice(fixture.SettingsDirectory(), {gone}));
        fixture.Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};

        QVERIFY(SimulatedWindow::Search(fixture.Window()));

        QCOMPARE(fixture.Prompts().asked, QStringList{kCannotDetect});
        QCOMPARE(fixture.Prompts().cannotDetectTexts,
                 QStringList{QStringLiteral("Ports tried:\nCOM1 (%1): could not be opened: the "
                                            "device does not exist")
                                 .arg(QString::fromStdString(gone))});
        QVERIFY(fixture.Window().Device().Dispatch().DemoMode());
    }

    // A path that does not exist, a silent port, other equipment and electronics of another
    // firmware: each line says what happened there.
    void cannotDetectTellsWhatHappenedOnEachPort() {
        SimulatedWindow fixture;
        sim::Port& silent = fixture.Add(Device(1, sim::DeviceKind::Silent));
        sim::Port& other = fixture.Add(Device(2, sim::DeviceKind::OtherEquipment));
        sim::Port& newer = fixture.Add(Electronics(4, 0x0210, 0x0200));
        fixture.StartSimulator();
        const QString map = Variable() + ";3=/nonexistent/korvalin/ttyUSB0";
        setenv("BVCMDS_PORTS", map.toLocal8Bit().constData(), 1);
        fixture.Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};

        QVERIFY(SimulatedWindow::Search(fixture.Window()));

        QCOMPARE(fixture.Prompts().asked, QStringList{kCannotDetect});
        const QString expected =
            QStringLiteral(
                "Ports tried:\n"
                "COM1 (%1): opened, but nothing answered at 38400 or 9600 baud\n"
                "COM2 (%2): something answered at 38400 baud, but not in the electronics' "
                "protocol\n"
                "COM3 (/nonexistent/korvalin/ttyUSB0): could not be opened: the device does not "
                "exist\n"
                "COM4 (%3): answered at 38400 baud with firmware version 0200, which this "
                "program does not support")
                .arg(PathOf(silent), PathOf(other), PathOf(newer));
        QCOMPARE(fixture.Prompts().cannotDetectTexts, QStringList{expected});
        qInfo().noquote() << "Cannot Detect with four kinds of ports:\n" << expected;
    }

    // OK with a path that cannot be a serial port says why and keeps the dialog; nothing is
    // saved or searched.
    void aBadPathIsRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing") << "/nonexistent/ttyUSB0"
                                 << "Error: /nonexistent/ttyUSB0 does not exist.";
        QTest::newRow("a folder") << "/tmp"
                                  << "Error: /tmp is not a character device, as serial ports are.";
        QTest::newRow("relative") << "ttyUSB0"
                                  << "Error: \"ttyUSB0\" is not a full path: it must start with /.";
        QTest::newRow("empty")
            << ""
            << "Error: Enter the path of the serial device, or choose the automatic search.";
    }
    void aBadPathIsRefused() {
        QFETCH(QString, path);
        QFETCH(QString, error);
        SimulatedWindow fixture;
        fixture.StartSimulator();
        TMainForm& window = fixture.Window();
        TSerialPortForm& dialog = OpenDialog(window);

        ChooseTyped(dialog, path);

        QCOMPARE(fixture.Prompts().asked, QStringList{error});
        QVERIFY(dialog.isVisible());
        QVERIFY(!window.Device().Dispatch().Pending());
        QVERIFY(!std::filesystem::exists(fixture.SettingsDirectory() / "port.ini"));
        Control<QPushButton>(dialog, "CancelBtn").click();
        QVERIFY(!dialog.isVisible());
        QVERIFY(window.CurrentPortChoice().Automatic());
    }

    // BVCMDS_PORTS set by the user names the ports: the dialog says so, offers nothing to change
    // and its OK searches nothing; the chosen port in the file stays unused.
    void aPortMapFromOutsideWins() {
        QTemporaryDir settings;
        const std::filesystem::path directory = settings.path().toStdString();
        QVERIFY(SavePortChoice(directory, {"/dev/null"}));
        setenv("BVCMDS_PORTS", "3=/nonexistent/ttyUSB0", 1);
        MainFormSetup setup;
        auto prompts = std::make_unique<ScriptedPrompts>();
        ScriptedPrompts& asked = *prompts;
        setup.prompts = std::move(prompts);
        setup.settingsDirectory = directory;
        setup.foundTextPause = std::chrono::milliseconds(0);
        {
            TMainForm window(std::move(setup));
            window.show();
            TSerialPortForm& dialog = OpenDialog(window);

            QVERIFY(!Control<QGroupBox>(dialog, "SearchGroup").isEnabled());
            QVERIFY(
                Control<QLabel>(dialog, "NoteLabel")
                    .text()
                    .startsWith(QStringLiteral("BVCMDS_PORTS is set (3=/nonexistent/ttyUSB0)")));
            Control<QPushButton>(dialog, "OKBtn").click();
            QVERIFY(!dialog.isVisible());
            QVERIFY(!window.Device().Dispatch().Pending());

            asked.searchFailedAnswers = {SearchFailedChoice::Ignore};
            QVERIFY(SimulatedWindow::Search(window));
            QCOMPARE(Variable(), QStringLiteral("3=/nonexistent/ttyUSB0"));
            QCOMPARE(asked.cannotDetectTexts,
                     QStringList{QStringLiteral("Ports tried:\nCOM3 (/nonexistent/ttyUSB0): could "
                                                "not be opened: the device does not exist")});
        }
        unsetenv("BVCMDS_PORTS");
    }

    // The list: each device by its stable name, maker and model; a click takes its stable name,
    // the device chosen before is the one selected, typing leaves the list.
    void theDeviceListOffersTheMachinesDevices() {
        const std::vector<SerialDevice> devices{
            {"/dev/ttyUSB0", "/dev/serial/by-id/usb-FTDI_A5XK-if00-port0", "FTDI", "FT232R"},
            {"/dev/ttyS0", "", "", ""},
        };
        ScriptedPrompts prompts;
        TSerialPortForm dialog(prompts, [&] { return devices; });
        dialog.SetUp({"/dev/ttyS0"}, std::nullopt, "");
        dialog.show();
        auto& list = Control<QListWidget>(dialog, "PortList");
        QCOMPARE(list.count(), 2);
        QCOMPARE(
            list.item(0)->text(),
            QStringLiteral("/dev/serial/by-id/usb-FTDI_A5XK-if00-port0  FTDI FT232R  (ttyUSB0)"));
        QCOMPARE(list.item(1)->text(), QStringLiteral("/dev/ttyS0"));
        QCOMPARE(list.currentRow(), 1);

        const QRect first = list.visualItemRect(list.item(0));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, first.center());
        QCOMPARE(Control<QLineEdit>(dialog, "PathBox").text(),
                 QStringLiteral("/dev/serial/by-id/usb-FTDI_A5XK-if00-port0"));
        QVERIFY(dialog.Choice() == PortChoice{"/dev/serial/by-id/usb-FTDI_A5XK-if00-port0"});

        QTest::keyClicks(&Control<QLineEdit>(dialog, "PathBox"), "1");
        QCOMPARE(list.currentRow(), -1);
        QVERIFY(prompts.asked.isEmpty());
    }
};

QTEST_MAIN(SerialPortTest)
#include "serial_port_test.moc"
