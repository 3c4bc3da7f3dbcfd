// The main window's controls, menus and timers by name, its fonts and the geometry other parts
// read, the search splash, and the close confirmation with its delayed end.

#include <QAbstractButton>
#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "dialogs/startup_form.h"
#include "main_window/main_form.h"
#include "scripted_prompts.h"

using namespace korvalin;

namespace {

// Chooses the class check that HasKind makes for a row. Text and Picture both come down to a
// QLabel and differ only as a note to the reader, while Area accepts whatever widget bears the
// name.
enum class Kind { Button, Text, Box, Lamp, Picture, Panel, Choice, Area };

// The name serves twice, as the object name given to findChild and as the label of the test row. A
// null caption skips the text comparison; an empty string would instead demand that the control
// shows no text.
struct Control {
    const char* name;
    Kind kind;
    const char* caption;  // null: none given
};

// Every control of the main window, with its design caption where it has one.
const Control kControls[] = {
    {"DataAcquisitionText", Kind::Text, "Data Processing"},
    {"AcquireButton", Kind::Button, "Acquire"},
    {"StopButton", Kind::Button, "Stop"},
    {"ReviewButton", Kind::Button, "Back"},
    {"FastButton", Kind::Button, "View"},
    {"TimeText2", Kind::Text, "0:00"},
    {"TimeText", Kind::Text, "Time"},
    {"SetupText", Kind::Text, "Setup"},
    {"CenterIndexButton", Kind::Button, "Center Index"},
    {"SetFrequencyButton", Kind::Button, "Set Frequency"},
    {"SetInterpolationButton", Kind::Button, "Set Interpolation"},
    {"DataPlotsText", Kind::Text, "Data Plots"},
    {"EncoderSignalButton", Kind::Button, "Encoder Signal"},
    {"SignalStrengthButton", Kind::Button, "Signal Strength"},
    {"PositionButton", Kind::Button, "Encoder Position"},
    {"PlotTypeGroup", Kind::Choice, nullptr},
    {"PositionText", Kind::Text, "Encoder Position"},
    {"EncoderPositionText", Kind::Text, nullptr},
    {"UnitsBox", Kind::Box, "counts"},
    {"ResetPositionButton", Kind::Button, "Reset"},
    {"StatusText", Kind::Text, "Status"},
    {"IndexText", Kind::Text, "Index"},
    {"InterpolationText", Kind::Text, "Interpolation"},
    {"ResolutionText", Kind::Text, "Resolution"},
    {"FrequencyText", Kind::Text, "Frequency"},
    {"IndexBox", Kind::Box, nullptr},
    {"InterpolationBox", Kind::Box, nullptr},
    {"ResolutionBox", Kind::Box, nullptr},
    {"FrequencyBox", Kind::Box, nullptr},
    {"IndexShape", Kind::Lamp, nullptr},
    {"AlarmsText", Kind::Text, "Alarms"},
    {"YellowShape", Kind::Lamp, nullptr},
    {"RedShape", Kind::Lamp, nullptr},
    {"OverSignalShape", Kind::Lamp, nullptr},
    {"YellowAlarmText", Kind::Text, "Yellow Alarm"},
    {"RedAlarmText", Kind::Text, "Red Alarm"},
    {"OverSignalText", Kind::Text, "Over Signal"},
    {"ResetAlarmsButton", Kind::Button, "Reset"},
    {"AlarmHistoryButton", Kind::Button, "History"},
    {"SignalLevelText", Kind::Text, "Signal Level"},
    {"SignalBar", Kind::Picture, nullptr},
    {"StrengthPointer", Kind::Picture, nullptr},
    {"greenleft", Kind::Picture, nullptr},
    {"greenright", Kind::Picture, nullptr},
    {"darkgreenleft", Kind::Picture, nullptr},
    {"darkgreenright", Kind::Picture, nullptr},
    {"yellowleft", Kind::Picture, nullptr},
    {"yellowright", Kind::Picture, nullptr},
    {"redleft", Kind::Picture, nullptr},
    {"redright", Kind::Picture, nullptr},
    {"OptimalText", Kind::Text, nullptr},
    {"GoodText", Kind::Text, nullptr},
    {"MarginalText", Kind::Text, nullptr},
    {"PoorText", Kind::Text, nullptr},
    {"GraphBox", Kind::Area, nullptr},
    {"LeftPanel", Kind::Panel, nullptr},
    {"RightPanel", Kind::Panel, nullptr},
    {"TopPanel", Kind::Panel, nullptr},
    {"BottomPanel", Kind::Panel, nullptr},
    {"PlotNameText", Kind::Text, nullptr},
    {"PlotDescriptionText", Kind::Text, nullptr},
    {"YAxisTextTop", Kind::Text, nullptr},
    {"YAxisTextBottom", Kind::Text, nullptr},
    {"XAxisText", Kind::Text, nullptr},
    {"YValue1", Kind::Text, nullptr},
    {"YValue2", Kind::Text, nullptr},
    {"YValue3", Kind::Text, nullptr},
    {"YValue4", Kind::Text, nullptr},
    {"YValue5", Kind::Text, nullptr},
    {"YValue6", Kind::Text, nullptr},
    {"YValue7", Kind::Text, nullptr},
    {"YValue8", Kind::Text, nullptr},
    {"YValue9", Kind::Text, nullptr},
    {"YValue10", Kind::Text, nullptr},
    {"XValue1", Kind::Text, nullptr},
    {"XValue2", Kind::Text, nullptr},
    {"XValue3", Kind::Text, nullptr},
    {"XValue4", Kind::Text, nullptr},
    {"XValue5", Kind::Text, nullptr},
    {"Logo", Kind::Picture, nullptr},
    {"Logo800", Kind::Picture, nullptr},
    {"BitBtn1", Kind::Button, nullptr},
    {"BitBtn2", Kind::Button, nullptr},
};

// Titles and captions are compared as stored, with the ampersands that mark the access keys, so
// moving an access key means changing the row too. An empty shortcut stands for an action without
// one, since QKeySequence of an empty string equals the default sequence.
struct MenuItem {
    const char* name;
    const char* menuPath;  // titles from the menu bar down, joined by " > "
    const char* caption;
    const char* shortcut;
    // Commands whose dialogs or windows do not exist yet are hidden rather than dead; Adaptive
    // Gain and Offset and the hardware reset are there but never shown.
    bool visible;
};

// The tests go from these rows to the window and not the other way round, so an added menu item is
// checked only once it has a row here. Object names must be unique: "&Encoder Signal" items exist
// under both Save and Clear Data Buffers and are told apart as EncoderSignal1 and EncoderSignal2.
const MenuItem kMenuItems[] = {
    {"Loaddata1", "&File", "&Load...", "", true},
    {"StatusandSetup1", "&File > &Save", "&Status and Setup Data", "", true},
    {"EncoderSignal1", "&File > &Save", "&Encoder Signal Data", "", true},
    {"SignalStrengthData1", "&File > &Save", "Signal S&trength Data", "", true},
    {"PositionandVelocityData1", "&File > &Save", "&Position and Velocity Data", "", true},
    {"Exit1", "&File", "E&xit", "", true},
    {"Mainwindow1", "&View", "&Status and Setup", "F2", true},
    {"Lissajous1", "&View", "&Encoder Signal Plot", "F3", true},
    {"SignalMonitor1", "&View", "Signal Strength &Plot", "F4", true},
    {"EncoderPositionPlot1", "&View", "Encoder Position Plot", "F5", true},
    {"Engineering1", "&View", "Engineering &Display", "F6", true},
    {"Resetalarms1", "&View", "&Alarm History Log...", "F7", true},
    {"Korvalinversion1", "&View", "Korvalin Electronics &Info...", "", true},
    {"Interpolation1", "&Settings", "&Interpolation...", "F9", true},
    {"Bandwidth1", "&Settings", "Output &Frequency...", "F10", true},
    {"Encoder1", "&Settings", "&Units...", "F11", true},
    {"EngineeringDisplay1", "&Settings", "&Engineering Display Setup...", "", true},
    {"AdaptiveGainandOffset1", "&Settings", "Adaptive Gain and Offset...", "", false},
    {"SetupandStatus1", "&Tools > Clear Data Buffers", "&Setup and Status", "Ctrl+M", true},
    {"EncoderSignal2", "&Tools > Clear Data Buffers", "&Encoder Signal", "Ctrl+E", true},
    {"SignalStrength1", "&Tools > Clear Data Buffers", "&Signal Strength", "Ctrl+S", true},
    {"EncoderPositionandVelocity1", "&Tools > Clear Data Buffers", "Encoder &Position and Velocity",
     "Ctrl+P", true},
    {"All1", "&Tools > Clear Data Buffers", "&All Buffers", "Ctrl+A", true},
    {"LocateIndex1", "&Tools", "&Center Index", "", true},
    {"ResetPosition1", "&Tools", "&Reset Position", "F12", true},
    {"Zeroposition1", "&Tools", "&Zero Hardware Position Counter", "", true},
    {"SoftwareSystemReset1", "&Tools", "Software System &Reset - Active Com Port", "", true},
    {"HardwareReset1", "&Tools", "&Hardware System Reset - All Com Ports", "", false},
    {"SearchForElectronics1", "&Tools", "&Search For Korvalin Electronics", "", true},
    {"Encoderinstallationwizard1", "&Help", "Encoder &Installation Wizard", "F8", true},
    {"Korvalinsoftwarehelp1", "&Help", "&Korvalin Software Help", "F1", true},
    {"AboutKorvalinSoftware1", "&Help", "&About Korvalin Software...", "", true},
};

// Each cast also accepts derived classes, so a QToolButton passes as a Button and a specialised
// label as a Text. The widget must not be null; everyControlByName checks that before calling.
bool HasKind(QWidget* widget, Kind kind) {
    switch (kind) {
        case Kind::Button:
            return qobject_cast<QAbstractButton*>(widget) != nullptr;
        case Kind::Text:
            return qobject_cast<QLabel*>(widget) != nullptr;
        case Kind::Box:
            return qobject_cast<QLineEdit*>(widget) != nullptr;
        case Kind::Lamp:
            // The class is asked for by its meta-object name, which includes the namespace, so its
            // header is not needed here. Renaming the class or moving it to another namespace
            // makes the Lamp rows fail at run time, not at compile time.
            return widget->inherits("korvalin::LampShape");
        case Kind::Picture:
            return qobject_cast<QLabel*>(widget) != nullptr;
        case Kind::Panel:
            return qobject_cast<QFrame*>(widget) != nullptr;
        case Kind::Choice:
            return qobject_cast<QGroupBox*>(widget) != nullptr;
        // The caller has already found a QWidget by this name, and for an Area that is all that is
        // required.
        case Kind::Area:
            return true;
    }
    // Reached only for a value outside the enumerators. With no default label, a compiler can
    // still warn when a new Kind is left out of the switch.
    return false;
}

// Reads the text through the first class that fits. A group box or panel has no branch and yields
// an empty string, so a caption in a Choice or Panel row would fail the comparison even if the
// widget showed that title.
QString Caption(QWidget* widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        return box->text();
    }
    return {};
}

// The titles of the menus that hold `action`, from the menu bar down.
QString MenuPath(QMenuBar* bar, QAction* action) {
    // Searches depth first and returns the path from this menu down, or an empty string if the
    // action is not below it. It is a std::function captured by reference because the lambda has
    // to call itself. For All1, the call on "&Tools" enters the submenu, gets "Clear Data Buffers"
    // back and returns "&Tools > Clear Data Buffers".
    std::function<QString(QMenu*)> find = [&](QMenu* menu) -> QString {
        for (QAction* item : menu->actions()) {
            if (item == action) {
                return menu->title();
            }
            if (item->menu() != nullptr) {
                const QString below = find(item->menu());
                // Empty means not found, so the search goes on with the next item. This relies on
                // the menu holding the action having a title.
                if (!below.isEmpty()) {
                    return menu->title() + QStringLiteral(" > ") + below;
                }
            }
        }
        return {};
    };
    // Entries of the bar without a menu of their own are passed over, as they cannot hold the
    // action.
    for (QAction* top : bar->actions()) {
        if (top->menu() != nullptr) {
            const QString path = find(top->menu());
            if (!path.isEmpty()) {
                return path;
            }
        }
    }
    // No row has an empty menuPath, so an action that exists but sits in no menu fails the
    // comparison in menuItems.
    return {};
}

// Hands back the setup together with a plain pointer to the prompts inside it, so that a test can
// script answers and read the questions after the window has taken over ownership. The pointer
// owns nothing and must not be used once the prompts' owner has destroyed them.
MainFormSetup ScriptedSetup(testing_support::ScriptedPrompts*& prompts) {
    auto owned = std::make_unique<testing_support::ScriptedPrompts>();
    // Taken before the move below, which leaves the unique_ptr empty.
    prompts = owned.get();
    MainFormSetup setup;
    setup.prompts = std::move(owned);
    return setup;
}

}  // namespace

// Tests that show or close a window build their own with scripted prompts, because a confirmed
// exit changes the splash, the timers and the hop for good. The others share one window that is
// never shown, and must leave it as they found it, or later tests would depend on the order of
// running.
class MainFormTest : public QObject {
    Q_OBJECT

    // One window for the checks that only read it.
    std::unique_ptr<TMainForm> shared_;

  private slots:
    // Qt Test runs this once, before the first test. No prompts are set, unlike in ScriptedSetup,
    // so a test on the shared window must not trigger anything that asks the user a question.
    void initTestCase() {
        MainFormSetup setup;
        // The screen is stated here, and the pixel sizes expected by the font and geometry tests
        // are those of a window built with it.
        setup.screen = ScreenInfo{QSize(1280, 800), 96};
        shared_ = std::make_unique<TMainForm>(std::move(setup));
    }
    void cleanupTestCase() { shared_.reset(); }

    // A row carries only an index into the table, so Control needs no registration as a meta type,
    // and a failure is reported under the control's name.
    void everyControlByName_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kControls)); ++i) {
            QTest::newRow(kControls[i].name) << i;
        }
    }
    // The order matters: a failed QVERIFY2 leaves the function, so the kind is checked only on a
    // widget that was found, and the caption only on one of the right kind.
    void everyControlByName() {
        QFETCH(int, index);
        const Control& control = kControls[index];
        TMainForm& form = *shared_;
        auto* widget = form.findChild<QWidget*>(QString::fromLatin1(control.name));
        QVERIFY2(widget != nullptr, control.name);
        // On failure the message gives the class that was actually found.
        QVERIFY2(HasKind(widget, control.kind), widget->metaObject()->className());
        if (control.caption != nullptr) {
            QCOMPARE(Caption(widget), QString::fromLatin1(control.caption));
        }
    }

    // OpenDialog1 and SaveDialog1 are made on first use; the prompts test finds them there.
    void menuBarByName() {
        TMainForm& form = *shared_;
        // The lookup by name comes first because QMainWindow::menuBar() creates an empty bar when
        // there is none, so asking it alone would prove nothing.
        auto* bar = form.findChild<QMenuBar*>(QStringLiteral("MainMenu1"));
        QVERIFY(bar != nullptr);
        QCOMPARE(form.menuBar(), bar);
    }

    void menuItems_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kMenuItems)); ++i) {
            QTest::newRow(kMenuItems[i].name) << i;
        }
    }
    void menuItems() {
        QFETCH(int, index);
        const MenuItem& item = kMenuItems[index];
        TMainForm& form = *shared_;
        auto* action = form.findChild<QAction*>(QString::fromLatin1(item.name));
        QVERIFY2(action != nullptr, item.name);
        QCOMPARE(action->text(), QString::fromLatin1(item.caption));
        QCOMPARE(action->shortcut(), QKeySequence(QString::fromLatin1(item.shortcut)));
        // This is the action's own setting, so it can be checked although the shared window is
        // never shown.
        QCOMPARE(action->isVisible(), item.visible);
        QCOMPARE(MenuPath(form.menuBar(), action), QString::fromLatin1(item.menuPath));
    }

    // Completes menuItems, which tells which menu holds an item but not how the menus are ordered.
    // Comparing the whole list also catches a menu added to or missing from the bar.
    void menuBarOrder() {
        TMainForm& form = *shared_;
        QStringList titles;
        for (QAction* top : form.menuBar()->actions()) {
            titles << top->text();
        }
        QCOMPARE(titles, (QStringList{"&File", "&View", "&Settings", "&Tools", "&Help"}));
    }

    // Intervals are in milliseconds. The 1400 of GenTimer is the pause between a confirmed exit
    // and the end of the program, which closeAnsweredYesEndsFromGenTimer waits out.
    void timers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("interval");
        QTest::newRow("ReadWriteTimer") << "ReadWriteTimer" << 100;
        QTest::newRow("GenTimer") << "GenTimer" << 1400;
        QTest::newRow("RestartTimer") << "RestartTimer" << 300;
    }
    void timers() {
        QFETCH(QString, name);
        QFETCH(int, interval);
        TMainForm& form = *shared_;
        auto* timer = form.findChild<QTimer*>(name);
        QVERIFY(timer != nullptr);
        QCOMPARE(timer->interval(), interval);
        // Building the window must start none of the three; each waits for something to happen
        // first.
        QVERIFY(!timer->isActive());
    }

    void fontsAndColours() {
        TMainForm& form = *shared_;
        QWidget* client = form.centralWidget();
        // QFont::family() gives the family that was asked for, not the one the system found to
        // draw with, so this holds on a machine without Arial.
        QCOMPARE(client->font().family(), QStringLiteral("Arial"));
        // pixelSize() is -1 for a font sized in points, so these checks also require that the
        // sizes are set in pixels.
        QCOMPARE(client->font().pixelSize(), 13);
        QVERIFY(client->font().bold());
        QCOMPARE(client->palette().color(QPalette::Window), QColor(Qt::black));
        QCOMPARE(client->palette().color(QPalette::WindowText), QColor(Qt::white));

        auto font = [&](const char* name) {
            return form.findChild<QWidget*>(QString::fromLatin1(name))->font();
        };
        QCOMPARE(font("EncoderPositionText").pixelSize(), 32);
        QCOMPARE(font("BitBtn1").pixelSize(), 12);
        QVERIFY(!font("BitBtn1").bold());
        QCOMPARE(font("BitBtn2").pixelSize(), 15);
        QVERIFY(font("BitBtn2").bold());
        // The command buttons start with the normal font, a copy of BitBtn1's.
        QCOMPARE(font("AcquireButton"), font("BitBtn1"));
        QCOMPARE(font("ResetPositionButton"), font("BitBtn1"));
    }

    // The four acquisition buttons: flat, each with a glyph of its own beside the caption.
    void acquisitionButtonGlyphs() {
        TMainForm& form = *shared_;
        // Collects the pictures seen so far. Each button is compared with those before it, which
        // over four buttons covers all six pairs.
        QList<QImage> glyphs;
        for (const char* name : {"AcquireButton", "StopButton", "ReviewButton", "FastButton"}) {
            auto* button = form.findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY2(button != nullptr, name);
            QVERIFY2(!button->icon().isNull(), name);
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            QVERIFY2(button->autoRaise(), name);
            // Taken at the size the button draws its icon, so the checks below judge what the user
            // would see.
            const QImage glyph = button->icon().pixmap(button->iconSize()).toImage();
            // Counts the pixels that are not fully transparent. An icon can be non-null and still
            // blank, which the isNull check above would let through.
            int drawn = 0;
            for (int y = 0; y < glyph.height(); ++y) {
                for (int x = 0; x < glyph.width(); ++x) {
                    drawn += qAlpha(glyph.pixel(x, y)) > 0 ? 1 : 0;
                }
            }
            // More than an eighth of the area must be drawn: a 16 by 16 glyph has 256 pixels, so
            // it needs at least 33.
            QVERIFY2(drawn > glyph.width() * glyph.height() / 8, name);
            QVERIFY2(!glyphs.contains(glyph), name);
            glyphs << glyph;
        }
    }

    // The signal pointer's middle stands at the bottom of the 300-pixel bar for zero signal.
    void signalLevelGeometry() {
        TMainForm& form = *shared_;
        auto* bar = form.findChild<QWidget*>(QStringLiteral("SignalBar"));
        auto* pointer = form.findChild<QWidget*>(QStringLiteral("StrengthPointer"));
        QCOMPARE(bar->size(), QSize(38, 300));
        QCOMPARE(pointer->size(), QSize(89, 38));
        // With a height of 38 the pointer's middle lies 19 pixels below its top. If the bar began
        // at y = 100 it would end at 400, and the pointer would have to stand at y = 381.
        QCOMPARE(pointer->y() + pointer->height() / 2, bar->y() + bar->height());
        // Adds up one strip of each colour on the left side; together they must fit within the
        // bar's 300 pixels.
        int stripsHeight = 0;
        for (const char* strip : {"greenleft", "darkgreenleft", "yellowleft", "redleft"}) {
            auto* widget = form.findChild<QWidget*>(QString::fromLatin1(strip));
            QCOMPARE(widget->width(), 16);
            // Asks isHidden() and not isVisible(): in a window that was never shown no child is
            // visible, so only isHidden() tells that the strip itself is hidden.
            QVERIFY(widget->isHidden());
            stripsHeight += widget->height();
        }
        QVERIFY(stripsHeight <= bar->height());
    }

    void splash() {
        TMainForm& form = *shared_;
        TStartup& startup = form.Startup();
        QCOMPARE(startup.objectName(), QStringLiteral("Startup"));
        QCOMPARE(startup.size(), QSize(390, 124));
        // This title holds only before an exit is confirmed, since the shutdown notice reuses the
        // same window under another title.
        QCOMPARE(startup.windowTitle(), QStringLiteral("Searching for Brevane Electronics..."));
        const Qt::WindowFlags flags = startup.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        // CustomizeWindowHint switches off the default title bar hints, so the window has only
        // those named explicitly. The four checks that follow make sure no button or system menu
        // was added back.
        QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
        QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
        auto* label = startup.findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label != nullptr);
        QCOMPARE(label->geometry(), QRect(32, 32, 321, 33));
        QCOMPARE(label->font().family(), QStringLiteral("Arial"));
        QCOMPARE(label->font().pixelSize(), 12);
        QVERIFY(label->alignment().testFlag(Qt::AlignVCenter));
        // The splash exists as soon as the window is asked for it, but stays out of sight until
        // something shows it.
        QVERIFY(!startup.isVisible());
    }

    void closeAnsweredNoKeepsRunning() {
        testing_support::ScriptedPrompts* prompts = nullptr;
        TMainForm form(ScriptedSetup(prompts));
        form.show();
        // The answer has to be in place before close(), which asks the question during the call.
        prompts->confirmAnswers = {false};
        // QWidget::close() returns false when the close event is refused.
        QVERIFY(!form.close());
        QVERIFY(form.isVisible());
        QCOMPARE(prompts->asked, QStringList{"ConfirmClose"});
        // An idle GenTimer means that no delayed end is on its way after the refusal.
        QVERIFY(!form.findChild<QTimer*>(QStringLiteral("GenTimer"))->isActive());
        QVERIFY(!form.Startup().isVisible());
    }

    // Yes shows the shutdown notice at once and ends the program 1400 ms later; a second close
    // request meanwhile neither asks again nor ends it early.
    void closeAnsweredYesEndsFromGenTimer() {
        testing_support::ScriptedPrompts* prompts = nullptr;
        TMainForm form(ScriptedSetup(prompts));
        form.show();
        // Connected before the exit is confirmed, so the signal cannot be missed however early it
        // comes.
        QSignalSpy terminated(&form, &TMainForm::Terminated);
        prompts->confirmAnswers = {true};
        // False even though the answer is yes: the window refuses this close and leaves the end of
        // the program to GenTimer.
        QVERIFY(!form.close());
        QVERIFY(form.findChild<QTimer*>(QStringLiteral("GenTimer"))->isActive());
        QVERIFY(form.Startup().isVisible());
        QCOMPARE(form.Startup().Text(), QStringLiteral("Shutting Down Program..."));
        QCOMPARE(form.Startup().windowTitle(), QStringLiteral("Korvalin Software"));

        QVERIFY(!form.close());
        QCOMPARE(prompts->asked, QStringList{"ConfirmClose"});
        QCOMPARE(terminated.count(), 0);

        // Returns as soon as the signal arrives; 5000 ms is only the limit and leaves ample room
        // above the pause of 1400 ms on a slow machine.
        QVERIFY(terminated.wait(5000));
        QVERIFY(!form.Startup().isVisible());
        QVERIFY(!form.findChild<QTimer*>(QStringLiteral("GenTimer"))->isActive());
        // The hop is shut: a worker still calling in is turned away.
        bool ran = false;
        // Both results matter: the false return tells the caller that it was turned away, and the
        // untouched flag shows that its work was not run all the same.
        QVERIFY(!form.Hop().RunAndWait([&] { ran = true; }));
        QVERIFY(!ran);
        // The same call that was refused twice now succeeds, so the refusal lasts only until the
        // program has ended.
        QVERIFY(form.close());
        QVERIFY(prompts->unexpected.isEmpty());
    }

    // The menu item takes the same path as closing the window, with the same single question.
    // Answering no keeps the test short, as no shutdown has to be waited for.
    void exitMenuItemAsksToClose() {
        testing_support::ScriptedPrompts* prompts = nullptr;
        TMainForm form(ScriptedSetup(prompts));
        form.show();
        prompts->confirmAnswers = {false};
        form.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
        QCOMPARE(prompts->asked, QStringList{"ConfirmClose"});
        QVERIFY(form.isVisible());
    }
};

// Creates the QApplication that widgets need and runs the private slots as tests. The moc output
// is included after it because the Q_OBJECT class is defined in this source file and must be
// complete by then.
QTEST_MAIN(MainFormTest)
#include "main_form_test.moc"
