// The "Alarm History Log" window: show and Refresh, the ".alm" file byte for byte (also empty),
// a file that cannot be written, Clear History with the lamps and run counters, Close and Escape.

#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/text/whole_file.h"
#include "dialogs/alarm_history_form.h"
#include "main_window/lamp_shape.h"
#include "main_window/status_panel.h"
#include "simulated_window.h"

using namespace korvalin;
using namespace korvalin::testing_support;

namespace {

// Status words: both alarm inputs high is no alarm.
constexpr std::int16_t kNoAlarm = 0x000C;
// Bits 2 and 3 (0x000C) are the two alarm inputs. With both low the status is red.
constexpr std::int16_t kRedAlarm = 0x0000;
// Bit 2 stays high and only bit 3 is low, which gives yellow instead of red.
constexpr std::int16_t kYellowAlarm = 0x0004;

// Hands one reading straight to the status panel, so a test needs no electronics to raise an
// alarm. The other arguments are fixed, so only the status word differs from call to call.
void Feed(TMainForm& form, std::int16_t status) {
    form.Status().UpdateStatusDisplay(1234, 300.0f, status, 1.0f, false, true);
}

TAlarmHistoryForm& Open(SimulatedWindow& window) {
    // A disabled button ignores click(), so it is enabled first.
    window.Find<QToolButton>("AlarmHistoryButton")->setEnabled(true);
    window.Find<QToolButton>("AlarmHistoryButton")->click();
    return window.Window().AlarmHistoryWindow();
}

// The name must be the object name of a push button in the form, because the result of findChild
// is dereferenced without a null test.
QPushButton& Button(TAlarmHistoryForm& form, const char* name) {
    return *form.findChild<QPushButton*>(QString::fromLatin1(name));
}

QString Memo(TAlarmHistoryForm& form) {
    return form.findChild<QPlainTextEdit*>(QStringLiteral("AlarmHistoryMemo"))->toPlainText();
}

}  // namespace

// Each test makes its own SimulatedWindow and so starts with its own history. The temporary folder
// is shared by the tests, so each one that saves uses a different file name.
class AlarmHistoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;

  private slots:
    void savesNewestFirstWithCrLf() {
        SimulatedWindow window;
        TMainForm& form = window.Window();
        // Each status differs from the one before it, and each adds one entry, the no-alarm state
        // included: three feeds, three entries.
        for (std::int16_t status : {kNoAlarm, kRedAlarm, kYellowAlarm}) {
            Feed(form, status);
        }
        const std::vector<std::string>& history = form.Status().AlarmHistory();
        QCOMPARE(history.size(), std::size_t(3));
        TAlarmHistoryForm& dialog = Open(window);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Alarm History Log"));
        // Yellow was fed last, so it has to stand on the first line.
        QVERIFY(Memo(dialog).startsWith(QStringLiteral("\tYellow Alarm")));

        const QString file = files_.filePath(QStringLiteral("three.alm"));
        // The answer is queued before the click, because the save prompt takes it while the click
        // is being handled.
        window.Prompts().fileAnswers = {file};
        Button(dialog, "SaveButton").click();
        // The last entry ends in CR LF as well, so the file has as many line ends as entries.
        const std::string expected =
            history[0] + "\r\n" + history[1] + "\r\n" + history[2] + "\r\n";
        QCOMPARE(ReadWholeFile(file.toStdString(), 1 << 16).value_or("missing"), expected);
        // Red was fed second of three and so sits in the middle, at index 1.
        QVERIFY(history[1].find("Red Alarm") != std::string::npos);
        QCOMPARE(window.Prompts().fileRequests.back().defaultExtension, QStringLiteral("alm"));
        QCOMPARE(window.Prompts().fileRequests.back().filter,
                 QStringLiteral("Korvalin Alarm History (*.alm)|*.alm|All Files (*.*)|*.*"));
    }

    void emptyHistorySavesAnEmptyFile() {
        SimulatedWindow window;
        TAlarmHistoryForm& dialog = Open(window);
        QCOMPARE(Memo(dialog), QString());
        const QString file = files_.filePath(QStringLiteral("empty.alm"));
        window.Prompts().fileAnswers = {file};
        Button(dialog, "SaveButton").click();
        // The fallback "missing" keeps a file that was never written apart from one that is empty,
        // so this passes only if Save created the file.
        QCOMPARE(ReadWholeFile(file.toStdString(), 1 << 16).value_or("missing"), std::string());
    }

    void unwritableFileIsNamedAndTheHistoryStays() {
        SimulatedWindow window;
        TMainForm& form = window.Window();
        Feed(form, kRedAlarm);
        TAlarmHistoryForm& dialog = Open(window);
        // The parent folder does not exist, so the file cannot be created.
        const QString file = files_.filePath(QStringLiteral("no such folder/history.alm"));
        window.Prompts().fileAnswers = {file};
        Button(dialog, "SaveButton").click();
        // The filter keeps only the prompts containing "Error: ", and comparing the whole list
        // also proves that the message came exactly once.
        QCOMPARE(
            window.Prompts().asked.filter(QStringLiteral("Error: ")),
            QStringList{QStringLiteral("Error: The alarm history could not be saved to \"%1\".")
                            .arg(file)});
        QCOMPARE(form.Status().AlarmHistory().size(), std::size_t(1));
        QVERIFY(dialog.isVisible());
        QVERIFY(!Memo(dialog).isEmpty());
    }

    void newEntryAppearsOnlyAfterRefresh() {
        SimulatedWindow window;
        TMainForm& form = window.Window();
        Feed(form, kNoAlarm);
        TAlarmHistoryForm& dialog = Open(window);
        // One entry is a single line without a line feed; a second entry would add one.
        QCOMPARE(Memo(dialog).count(QLatin1Char('\n')), 0);
        Feed(form, kRedAlarm);
        // The window shows the text taken when it opened, so the new alarm is already in the
        // history but not yet here.
        QVERIFY(!Memo(dialog).contains(QStringLiteral("Red Alarm")));
        Button(dialog, "RefreshButton").click();
        QVERIFY(Memo(dialog).startsWith(QStringLiteral("\tRed Alarm")));
    }

    // While the status view acquires from the electronics: grey at once, all runs 0.
    void clearHistoryWhileAcquiring() {
        SimulatedWindow window;
        window.Add(Electronics(3));
        window.StartSimulator();
        QVERIFY(window.GoLive());
        TMainForm& form = window.Window();
        Feed(form, kRedAlarm);
        Feed(form, kRedAlarm);
        QVERIFY(form.Status().State().redRun >= 1);
        // The lamp must be lit before the clearing, or the check for the off colour below would
        // prove nothing.
        QCOMPARE(window.Find<LampShape>("RedShape")->BrushColor(), QColor(255, 0, 0));
        TAlarmHistoryForm& dialog = Open(window);
        QCOMPARE(Button(dialog, "ClearHistoryButton").text(), QStringLiteral("Clear History "));
        Button(dialog, "ClearHistoryButton").click();
        // No events are processed between the click and these checks, so they see what the click
        // itself did and not a later status reading.
        QCOMPARE(Memo(dialog), QString());
        QVERIFY(form.Status().AlarmHistory().empty());
        const StatusDisplayState& state = form.Status().State();
        // One sum covers the four counters; it is 0 only when each is 0, as long as none is
        // negative.
        QCOMPARE(state.redRun + state.yellowRun + state.greenRun + state.overSignalRun, 0);
        for (const char* lamp : {"RedShape", "YellowShape", "OverSignalShape"}) {
            QCOMPARE(window.Find<LampShape>(lamp)->BrushColor(), StatusPanel::LampOffColour());
        }
    }

    void closeAndEscapeHide() {
        SimulatedWindow window;
        TAlarmHistoryForm& dialog = Open(window);
        Button(dialog, "Close").click();
        QVERIFY(!dialog.isVisible());
        // F7 opens it too; Escape with the focus on a button hides it.
        window.Find<QAction>("Resetalarms1")->setEnabled(true);
        window.Find<QAction>("Resetalarms1")->trigger();
        QVERIFY(dialog.isVisible());
        Button(dialog, "SaveButton").setFocus();
        // The key goes to the button, not to the dialog, so it must find its way from a child to
        // the window.
        QTest::keyClick(&Button(dialog, "SaveButton"), Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
    }
};

QTEST_MAIN(AlarmHistoryTest)
#include "alarm_history_test.moc"
