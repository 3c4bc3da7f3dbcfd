// The layout of each view: which controls show, the captions of the left-hand buttons, the menu
// items a view enables, the plot area's size, and the plot descriptions, axis titles and labels
// that follow the signals/plots choice, which is saved when the user picks it.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/settings/settings_file.h"
#include "core/settings/window_design.h"
#include "sample_data_files.h"
#include "simulated_window.h"

using namespace korvalin;
using namespace korvalin::testing_support;

namespace {

// Drives a simulated main window through its views and compares visibility, texts, enabled menu
// actions, geometry and painted colours with tables of expected values. The name tables and small
// helpers below are shared by the checks, and the helpers collect wrong names so that one
// comparison covers a whole group. Views are entered by loading sample files, which are written
// once before the tests and chosen through a queued prompt answer. Each test row builds its own
// window, and whatever that window needs at its start, such as the screen, the electronics or a
// settings file, is arranged before its first use.
const char* const kStatusBlocks[] = {
    "PositionText",
    "EncoderPositionText",
    "UnitsBox",
    "ResetPositionButton",
    "StatusText",
    "IndexText",
    "InterpolationText",
    "ResolutionText",
    "FrequencyText",
    "IndexBox",
    "InterpolationBox",
    "ResolutionBox",
    "FrequencyBox",
    "IndexShape",
    "AlarmsText",
    "YellowShape",
    "RedShape",
    "OverSignalShape",
    "YellowAlarmText",
    "RedAlarmText",
    "OverSignalText",
    "ResetAlarmsButton",
    "AlarmHistoryButton",
    "SignalLevelText",
    "SignalBar",
    "StrengthPointer",
    "DataPlotsText",
    "EncoderSignalButton",
    "SignalStrengthButton",
    "PositionButton",
};

// Kept apart from kStatusBlocks because the status check requires every name there to be visible,
// while these strips are only checked to be hidden in the plot views.
const char* const kBandStrips[] = {"greenleft",  "greenright",  "darkgreenleft", "darkgreenright",
                                   "yellowleft", "yellowright", "redleft",       "redright"};

// Must be visible in every plot view and hidden in the status view. A control that only some plots
// show, such as PlotTypeGroup, does not belong here and is checked on its own.
const char* const kPlotFrame[] = {"GraphBox",    "LeftPanel",    "RightPanel",         "TopPanel",
                                  "BottomPanel", "PlotNameText", "PlotDescriptionText"};

// Checked as a group only in the status view, where all must be hidden. In the plot views the set
// that shows depends on the plot and the choice, so the axis tests check these through the smaller
// tables below.
const char* const kAxisTexts[] = {
    "YAxisTextTop", "YAxisTextBottom", "XAxisText", "YValue1", "YValue2", "YValue3",
    "YValue4",      "YValue5",         "YValue6",   "YValue7", "YValue8", "YValue9",
    "YValue10",     "XValue1",         "XValue2",   "XValue3", "XValue4", "XValue5",
};

// The order matters: Labels() returns the texts in table order, so the first expected text of a
// row belongs to YValue1 and the fifth to YValue5.
const char* const kLeftAxisLabels[] = {"YValue1", "YValue2", "YValue3", "YValue4", "YValue5"};
const char* const kSecondAxisLabels[] = {"YValue6", "YValue7", "YValue8", "YValue9", "YValue10"};
// Left to right.
const char* const kBottomAxisLabels[] = {"XValue5", "XValue4", "XValue3", "XValue2", "XValue1"};

// Expected hidden in the status view and in the plot views alike.
const char* const kScaleWords[] = {"OptimalText", "GoodText", "MarginalText", "PoorText"};

// Commands of the status view that the menus offer too.
const char* const kStatusViewMenuItems[] = {
    "Resetalarms1",           "Korvalinversion1", "Interpolation1", "Bandwidth1",    "Encoder1",
    "AdaptiveGainandOffset1", "LocateIndex1",     "ResetPosition1", "Zeroposition1",
};

// Selects both how the window is started and what the layout checks expect. It travels through the
// test data as an int and is cast back in the test.
enum class Mode { Demo, Live, LiveIndexMode };

// One stop of the walk through the plot views: the kind of file to load, the view that must then
// be current, and what that view shows.
struct PlotViewCase {
    MainView view;
    DataFileKind kind;
    const char* plotName;
    bool choiceList;
};

// The names are compared exactly, so the leading space is part of the expected text. The array
// order is the order in which the layout test visits the views.
const PlotViewCase kPlotViews[] = {
    {MainView::EncoderSignal, DataFileKind::EncoderSignal, " Encoder Signal Graph", true},
    {MainView::SignalStrength, DataFileKind::SignalStrength, " Encoder Signal Strength Graph",
     false},
    {MainView::EncoderPosition, DataFileKind::PositionVelocity, " Encoder Position Graph", true},
};

// Gives back the result of the wait instead of failing by itself, so callers wrap it, or Load(),
// in QVERIFY to stop the test when the dispatcher does not become idle.
bool WaitForDispatcher(SimulatedWindow& window) {
    return SimulatedWindow::WaitFor([&window] { return window.DispatcherIdle(); });
}

// Loading a file is the way into a view that works in every mode, demonstration included.
bool Load(SimulatedWindow& window, const QString& file) {
    // The answer has to be queued before the action is triggered, because the command asks for the
    // file name while it runs.
    window.Prompts().fileAnswers.push_back(file);
    window.Find<QAction>("Loaddata1")->trigger();
    return WaitForDispatcher(window);
}

// Captions sit on two widget classes, so a tool button is tried first and a label second. The name
// must belong to one of the two.
QString Text(SimulatedWindow& window, const char* name) {
    if (auto* button = window.Find<QToolButton>(name)) {
        return button->text();
    }
    return window.Find<QLabel>(name)->text();
}

// isVisible() is true only if the parents are visible too, so a control inside a hidden container
// counts as not shown.
bool Shown(SimulatedWindow& window, const char* name) {
    return window.Find<QWidget>(name)->isVisible();
}

// The names whose state is not the expected one, for a readable failure.
template <std::size_t N>
QString WrongVisibility(SimulatedWindow& window, const char* const (&names)[N], bool visible) {
    // The array is taken by reference so that its length is part of the type and the loop covers
    // the whole table. An empty result means that no name was wrong; otherwise the comparison with
    // an empty string prints the offenders.
    QStringList wrong;
    for (const char* name : names) {
        if (Shown(window, name) != visible) {
            wrong << QString::fromLatin1(name);
        }
    }
    return wrong.join(QLatin1Char(' '));
}

// With enabled true, the names in off are the exceptions that must be disabled. With enabled
// false, every item must be disabled and off changes nothing. For example, true with off holding
// Interpolation1 reports that item only if it is enabled, and any other item only if it is
// disabled.
QString WrongMenuStates(SimulatedWindow& window, bool enabled, const QStringList& off = {}) {
    QStringList wrong;
    for (const char* name : kStatusViewMenuItems) {
        const bool expected = enabled && !off.contains(QString::fromLatin1(name));
        if (window.Find<QAction>(name)->isEnabled() != expected) {
            wrong << QString::fromLatin1(name);
        }
    }
    return wrong.join(QLatin1Char(' '));
}

// Reads the texts whether or not the labels are visible, so visibility has to be checked
// separately.
template <std::size_t N>
QStringList Labels(SimulatedWindow& window, const char* const (&names)[N]) {
    QStringList texts;
    for (const char* name : names) {
        texts << window.Find<QLabel>(name)->text();
    }
    return texts;
}

// The colour painted one pixel above the middle of a control.
QColor BevelTop(SimulatedWindow& window, const char* name) {
    // The control's position is relative to its parent, so it must be a direct child of the
    // central widget for the pixel to match. A control at x 10, y 50 with width 100 is sampled at
    // (60, 49), just outside its own area, where the window paints the bevel.
    QWidget* control = window.Find<QWidget>(name);
    const QImage image = window.Window().centralWidget()->grab().toImage();
    return image.pixelColor(control->x() + control->width() / 2, control->y() - 1);
}

// Reads the text colour from the palette, not from painted pixels, so it also works for a hidden
// label.
QColor ColourOf(SimulatedWindow& window, const char* name) {
    return window.Find<QLabel>(name)->palette().color(QPalette::WindowText);
}

}  // namespace

// Qt Test runs the private slots, pairing each test with the slot of the same name ending in
// _data. The temporary directory lives as long as the test object, so the sample files stay
// available to every test and are removed at the end.
class ViewLayoutTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;

    // The writer and the loaders both get the path here, so a test opens exactly the file that
    // initTestCase wrote for that kind.
    QString FileFor(DataFileKind kind) const {
        return files_.filePath(QStringLiteral("sample.") + ExtensionOf(kind));
    }

    // QCOMPARE and QVERIFY return only from the function they stand in. A failure here marks the
    // test as failed, but the calling test still goes on to its next step.
    void CheckStatusLayout(SimulatedWindow& window, Mode mode) {
        const bool indexMode = mode == Mode::LiveIndexMode;
        QCOMPARE(Text(window, "SetupText"), QStringLiteral("Setup"));
        QCOMPARE(Text(window, "CenterIndexButton"), QStringLiteral("Center Index"));
        QCOMPARE(Text(window, "SetInterpolationButton"), QStringLiteral("Set Interpolation"));
        QCOMPARE(Text(window, "SetFrequencyButton"),
                 indexMode ? QStringLiteral("Set Index Mode") : QStringLiteral("Set Frequency"));
        QCOMPARE(Text(window, "FrequencyText"),
                 indexMode ? QStringLiteral("Index Mode") : QStringLiteral("Frequency"));
        QCOMPARE(window.Find<QAction>("Bandwidth1")->text(),
                 indexMode ? QStringLiteral("Set Index Mode...")
                           : QStringLiteral("Output &Frequency..."));

        QCOMPARE(WrongVisibility(window, kStatusBlocks, true), QString());
        QCOMPARE(WrongVisibility(window, kPlotFrame, false), QString());
        QCOMPARE(WrongVisibility(window, kAxisTexts, false), QString());
        QCOMPARE(WrongVisibility(window, kScaleWords, false), QString());
        // Checked by itself because it is missing from kPlotFrame, as not every plot view has it.
        QVERIFY(!Shown(window, "PlotTypeGroup"));

        auto* interpolation = window.Find<QToolButton>("SetInterpolationButton");
        // On an index-mode model the button must be both hidden and disabled. In the other modes
        // only its visibility is checked here.
        QCOMPARE(interpolation->isVisible(), !indexMode);
        if (indexMode) {
            QVERIFY(!interpolation->isEnabled());
        }
        // An index-mode model has no interpolation to set, and in an index mode no software
        // zero either.
        QStringList off;
        if (indexMode) {
            off << QStringLiteral("Interpolation1");
            // The link is asked only on the index-mode models. A state whose low four bits are
            // zero leaves ResetPosition1 expected enabled; a state ending in hex 5, for example,
            // gives 5 and moves it to the exceptions.
            if ((window.Window().Device().Link()->StateFreq() & 0x0F) != 0) {
                off << QStringLiteral("ResetPosition1");
            }
        }
        // In demonstration mode all the listed commands must be disabled, so the exceptions matter
        // only with a device.
        QCOMPARE(WrongMenuStates(window, mode != Mode::Demo, off), QString());
        // The painted bevel of the third button: its top edge black where the button is absent.
        QCOMPARE(BevelTop(window, "SetInterpolationButton"),
                 indexMode ? QColor(Qt::black) : QColor(Qt::white));
    }

    // Checks a plot view right after its file is loaded. The three left-hand buttons are the same
    // widgets that the status view uses, with other captions, so this also shows that the switch
    // rewrote them.
    void CheckPlotLayout(SimulatedWindow& window, const PlotViewCase& plot, Mode mode) {
        TMainForm& form = window.Window();
        QCOMPARE(Text(window, "SetupText"), QStringLiteral("Options"));
        QCOMPARE(Text(window, "SetFrequencyButton"), QStringLiteral("Back To Main"));
        QCOMPARE(Text(window, "CenterIndexButton"), QStringLiteral("Save Data"));
        QCOMPARE(Text(window, "SetInterpolationButton"), QStringLiteral("Plot Settings"));
        auto* plotSettings = window.Find<QToolButton>("SetInterpolationButton");
        // In demonstration mode only the disabled state is checked, not whether the button is
        // visible.
        if (mode == Mode::Demo) {
            QVERIFY(!plotSettings->isEnabled());
        } else {
            // Also on the index-mode models, whose status view has no such button.
            QVERIFY(plotSettings->isVisible());
            QVERIFY(plotSettings->isEnabled());
        }

        QCOMPARE(WrongVisibility(window, kStatusBlocks, false), QString());
        QCOMPARE(WrongVisibility(window, kBandStrips, false), QString());
        QCOMPARE(WrongVisibility(window, kPlotFrame, true), QString());
        QCOMPARE(WrongVisibility(window, kScaleWords, false), QString());
        QCOMPARE(Shown(window, "PlotTypeGroup"), plot.choiceList);
        // None of the status view's commands may stay enabled in a plot view, whatever the mode.
        QCOMPARE(WrongMenuStates(window, false), QString());
        QCOMPARE(Text(window, "PlotNameText"), QString::fromLatin1(plot.plotName));
        // White in every mode: on an index-mode model the bevel must be painted again here, since
        // the button is back, while the status view leaves it black.
        QCOMPARE(BevelTop(window, "SetInterpolationButton"), QColor(Qt::white));

        auto* graph = window.Find<QWidget>("GraphBox");
        // The expected size depends on both the size class of the design and the view, which is
        // why the rows with other screens need no sizes of their own. The widget and the size
        // reported by the form must both agree with it.
        const GraphSize size = GraphSizeFor(form.Design().sizeClass, plot.view);
        const QSize expected(size.width, size.height);
        QCOMPARE(graph->size(), expected);
        QCOMPARE(QSize(form.GraphWidth(), form.GraphHeight()), expected);
        // The 20-pixel panels close around the graph.
        const QRect box = graph->geometry();
        // QRect::right() is left + width - 1, hence the + 1 for the panel on the far side. For a
        // box with left 100 and width 400, the left panel covers 80 to 99 and the right panel
        // starts at 500.
        QCOMPARE(window.Find<QWidget>("LeftPanel")->geometry(),
                 QRect(box.left() - 20, box.top(), 20, box.height()));
        QCOMPARE(window.Find<QWidget>("RightPanel")->geometry(),
                 QRect(box.right() + 1, box.top(), 20, box.height()));
        // The top and bottom panels also cover the corners: a box 400 wide gives 20 + 400 + 20 =
        // 440, starting 20 to the left of it.
        QCOMPARE(window.Find<QWidget>("TopPanel")->geometry(),
                 QRect(box.left() - 20, box.top() - 20, box.width() + 40, 20));
        QCOMPARE(window.Find<QWidget>("BottomPanel")->geometry(),
                 QRect(box.left() - 20, box.bottom() + 1, box.width() + 40, 20));
    }

  private slots:
    // Runs once before the tests. If a check fails here, Qt Test runs none of them, so no test has
    // to handle a missing sample file.
    void initTestCase() {
        QVERIFY(files_.isValid());
        for (DataFileKind kind : kDataFileKinds) {
            QVERIFY(WriteSampleFile(kind, FileFor(kind).toStdString(), 10));
        }
    }

    // Every row walks through all views. The index-mode model is repeated on a smaller and a
    // larger screen, so its layout is checked in other designs as well.
    void layoutOfEveryView_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QSize>("screen");
        const QSize medium(1280, 800);
        QTest::newRow("demonstration") << int(Mode::Demo) << medium;
        QTest::newRow("live") << int(Mode::Live) << medium;
        QTest::newRow("live, index-mode model") << int(Mode::LiveIndexMode) << medium;
        QTest::newRow("live, index-mode model, small design")
            << int(Mode::LiveIndexMode) << QSize(1280, 720);
        QTest::newRow("live, index-mode model, large design")
            << int(Mode::LiveIndexMode) << QSize(1600, 1200);
    }
    // Through every plot view and back to the status view, in each mode.
    void layoutOfEveryView() {
        QFETCH(int, mode);
        QFETCH(QSize, screen);
        const auto how = static_cast<Mode>(mode);
        SimulatedWindow window;
        window.SetScreen({screen, 96});
        // The search further down must either fail and receive the queued Ignore answer, or find
        // the simulated electronics. Both are therefore prepared before the window is first used.
        if (how == Mode::Demo) {
            window.Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};
        } else {
            window.Add(Electronics(3, how == Mode::LiveIndexMode ? 0x0305 : 0x0210));
            window.StartSimulator();
        }
        TMainForm& form = window.Window();
        // Commands whose dialogs come later are hidden, and Qt keeps a hidden action disabled:
        // shown here, they show what the layouts enable.
        for (const char* name : kStatusViewMenuItems) {
            window.Find<QAction>(name)->setVisible(true);
        }
        QVERIFY(SimulatedWindow::Search(form));
        // Confirms that the search ended in the intended mode, as the expectations of both layout
        // checks depend on it.
        QCOMPARE(form.Device().Dispatch().DemoMode(), how == Mode::Demo);
        CheckStatusLayout(window, how);

        for (const PlotViewCase& plot : kPlotViews) {
            QVERIFY(Load(window, FileFor(plot.kind)));
            QCOMPARE(form.Device().Dispatch().CurrentView(), plot.view);
            CheckPlotLayout(window, plot, how);
        }
        // The status view is checked a second time after the plots, so anything a plot layout
        // changed and did not put back, such as a caption, a hidden block or the bevel, shows up
        // here.
        QVERIFY(Load(window, FileFor(DataFileKind::SetupStatus)));
        QCOMPARE(form.Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        CheckStatusLayout(window, how);
    }

    // The choice column is what the file holds and checked is the radio button that must result.
    // They differ only in the rows where the stored value is out of range.
    void descriptionFollowsTheChoice_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("choice");  // as the settings file holds it
        QTest::addColumn<int>("checked");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("topTitle");     // empty: hidden
        QTest::addColumn<QString>("bottomTitle");  // empty: hidden
        QTest::addColumn<bool>("leftLabels");
        QTest::addColumn<bool>("secondLabels");
        const int signal = int(DataFileKind::EncoderSignal);
        const int position = int(DataFileKind::PositionVelocity);
        const QString pos = QStringLiteral("Pos in counts");
        const QString vel = QStringLiteral("Vel in counts/sec");
        QTest::newRow("pre-processed signals")
            << signal << 0 << 0 << "pre-processed sin/cos in percent"
            << ""
            << "" << true << false;
        QTest::newRow("processed signals") << signal << 1 << 1 << "processed sin/cos in percent"
                                           << ""
                                           << "" << true << false;
        QTest::newRow("both signals")
            << signal << 2 << 2 << "pre-processed and processed sin/cos in percent"
            << ""
            << "" << true << false;
        // The position plot uses the top title with YValue1 to YValue5, the velocity plot the
        // bottom title with YValue6 to YValue10. Showing both plots needs both sets.
        QTest::newRow("position") << position << 0 << 0 << "position  vs.  time" << pos << ""
                                  << true << false;
        QTest::newRow("velocity") << position << 1 << 1 << "velocity  vs.  time"
                                  << "" << vel << false << true;
        QTest::newRow("both plots") << position << 2 << 2 << "position and velocity  vs.  time"
                                    << pos << vel << true << true;
        // Out-of-range values go to the nearest end of the list 0 to 2: 7 selects item 2, and -3
        // in the next row selects item 0.
        QTest::newRow("a choice beyond the list")
            << position << 7 << 2 << "position and velocity  vs.  time" << pos << vel << true
            << true;
        QTest::newRow("a negative choice")
            << position << -3 << 0 << "position  vs.  time" << pos << "" << true << false;
    }
    void descriptionFollowsTheChoice() {
        QFETCH(int, kind);
        QFETCH(int, choice);
        QFETCH(int, checked);
        QFETCH(QString, description);
        QFETCH(QString, topTitle);
        QFETCH(QString, bottomTitle);
        QFETCH(bool, leftLabels);
        QFETCH(bool, secondLabels);
        SimulatedWindow window;
        // Only the setting that belongs to the loaded kind is changed; the other keeps its
        // default.
        Settings settings;
        (kind == int(DataFileKind::EncoderSignal) ? settings.signalsShown : settings.plotsShown) =
            choice;
        // The file has to be written before the window is first asked for, so that the window
        // starts with the stored choice.
        QVERIFY(SaveSettings(window.SettingsDirectory(), settings));
        window.Window();

        QVERIFY(Load(window, FileFor(static_cast<DataFileKind>(kind))));
        QCOMPARE(Text(window, "PlotDescriptionText"), description);
        const QString item = QStringLiteral("PlotTypeItem%1").arg(checked);
        QVERIFY(window.Find<QRadioButton>(qPrintable(item))->isChecked());
        // An empty expected title stands for a hidden label. Its text is then not compared, so a
        // leftover caption on a hidden label does not matter.
        QCOMPARE(Shown(window, "YAxisTextTop"), !topTitle.isEmpty());
        QCOMPARE(Shown(window, "YAxisTextBottom"), !bottomTitle.isEmpty());
        if (!topTitle.isEmpty()) {
            QCOMPARE(Text(window, "YAxisTextTop"), topTitle);
        }
        if (!bottomTitle.isEmpty()) {
            QCOMPARE(Text(window, "YAxisTextBottom"), bottomTitle);
        }
        QCOMPARE(WrongVisibility(window, kLeftAxisLabels, leftLabels), QString());
        QCOMPARE(WrongVisibility(window, kSecondAxisLabels, secondLabels), QString());
        // The bottom labels must be visible whatever the choice; only their texts differ, and
        // another test checks those.
        QCOMPARE(WrongVisibility(window, kBottomAxisLabels, true), QString());
    }

    void choiceListAndAxes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("choiceCaption");  // empty: no choice list
        QTest::addColumn<QStringList>("choiceItems");
        QTest::addColumn<QString>("xTitle");  // empty: hidden
        QTest::addColumn<QStringList>("leftLabels");
        QTest::addColumn<QStringList>("secondLabels");  // empty: not written
        QTest::addColumn<QStringList>("bottomLabels");
        // Laid out while the view's action is still Acquire, as on the first load.
        QTest::addColumn<QStringList>("bottomLabelsWhileLive");
        QTest::addColumn<QColor>("leftColour");
        QTest::addColumn<QColor>("secondColour");
        // Runs from 100% down to 0% in the middle and up again, because the signal graph has its
        // zero at the centre of both axes.
        const QStringList percent{"100%", "50%", "0%", "50%", "100%"};
        const QStringList unitRange{"1.00", "0.75", "0.50", "0.25", "0"};
        // There is no second axis here, so its label list is empty and the invalid colour at the
        // end of the row is never compared.
        QTest::newRow("encoder signal")
            << int(DataFileKind::EncoderSignal) << "Signals to Display"
            << QStringList{"pre-processed sin/cos", "processed sin/cos", "both"} << "" << percent
            << QStringList{} << percent << percent << QColor(Qt::white) << QColor();
        QTest::newRow("signal strength")
            << int(DataFileKind::SignalStrength) << "" << QStringList{} << "Position in counts"
            << QStringList{"100%", "75%", "50%", "25%", "0%"} << QStringList{}
            << QStringList{"0", "0.25", "0.50", "0.75", "1.00"}
            << QStringList{"0", "0.25", "0.50", "0.75", "1.00"} << QColor(Qt::white) << QColor();
        // The only row whose bottom labels differ between the two loads: blank while the action is
        // Acquire, then 0 to 1.0 once the view is laid out stopped.
        QTest::newRow("encoder position")
            << int(DataFileKind::PositionVelocity) << "Plots to Display"
            << QStringList{"position", "velocity", "both"} << "Time in seconds" << unitRange
            << unitRange << QStringList{"0", "0.2", "0.5", "0.7", "1.0"}
            << QStringList{"", "", "", "", ""} << QColor(0, 255, 0) << QColor(255, 0, 0);
    }
    void choiceListAndAxes() {
        QFETCH(int, kind);
        QFETCH(QString, choiceCaption);
        QFETCH(QStringList, choiceItems);
        QFETCH(QString, xTitle);
        QFETCH(QStringList, leftLabels);
        QFETCH(QStringList, secondLabels);
        QFETCH(QStringList, bottomLabels);
        QFETCH(QStringList, bottomLabelsWhileLive);
        QFETCH(QColor, leftColour);
        QFETCH(QColor, secondColour);
        SimulatedWindow window;
        window.Window();
        QVERIFY(Load(window, FileFor(static_cast<DataFileKind>(kind))));

        auto* group = window.Find<QGroupBox>("PlotTypeGroup");
        QCOMPARE(group->isVisible(), !choiceCaption.isEmpty());
        // Checked for the signal strength view too, where the group is hidden: unlike an action, a
        // hidden widget stays enabled in Qt.
        QVERIFY(group->isEnabled());
        if (!choiceCaption.isEmpty()) {
            QCOMPARE(group->title(), choiceCaption);
            QStringList items;
            for (const char* name : {"PlotTypeItem0", "PlotTypeItem1", "PlotTypeItem2"}) {
                items << window.Find<QRadioButton>(name)->text();
            }
            QCOMPARE(items, choiceItems);
        }
        QCOMPARE(Shown(window, "XAxisText"), !xTitle.isEmpty());
        if (!xTitle.isEmpty()) {
            QCOMPARE(Text(window, "XAxisText"), xTitle);
        }
        QCOMPARE(Labels(window, kLeftAxisLabels), leftLabels);
        // The middle label of the five stands for the colour of its whole axis; YValue8 does the
        // same for the second axis.
        QCOMPARE(ColourOf(window, "YValue3"), leftColour);
        if (!secondLabels.isEmpty()) {
            QCOMPARE(Labels(window, kSecondAxisLabels), secondLabels);
            QCOMPARE(ColourOf(window, "YValue8"), secondColour);
        }
        // Has to be compared before the second load, which replaces these texts. For the encoder
        // position the five labels are empty here and read 0, 0.2, 0.5, 0.7 and 1.0 afterwards.
        QCOMPARE(Labels(window, kBottomAxisLabels), bottomLabelsWhileLive);
        // Loaded again, the view is laid out stopped.
        QVERIFY(Load(window, FileFor(static_cast<DataFileKind>(kind))));
        QCOMPARE(Labels(window, kBottomAxisLabels), bottomLabels);
    }

    void pickingAChoiceStoresAndSavesIt_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("description");
        QTest::newRow("signals") << int(DataFileKind::EncoderSignal) << 0
                                 << "pre-processed sin/cos in percent";
        QTest::newRow("plots") << int(DataFileKind::PositionVelocity) << 1 << "velocity  vs.  time";
    }
    void pickingAChoiceStoresAndSavesIt() {
        QFETCH(int, kind);
        QFETCH(int, choice);
        QFETCH(QString, description);
        SimulatedWindow window;
        TMainForm& form = window.Window();
        QVERIFY(Load(window, FileFor(static_cast<DataFileKind>(kind))));

        const QString item = QStringLiteral("PlotTypeItem%1").arg(choice);
        // click() sends the same signals as a user's click, whereas changing the checked state
        // directly would not emit clicked.
        window.Find<QRadioButton>(qPrintable(item))->click();
        const bool signalChoice = kind == int(DataFileKind::EncoderSignal);
        const Settings& shown = form.CurrentSettings();
        QCOMPARE(signalChoice ? shown.signalsShown : shown.plotsShown, choice);
        // Read back from disk with no save in between, so the click itself must have written the
        // file. The comparison before it covers the settings held in memory.
        const Settings saved = LoadSettings(window.SettingsDirectory());
        QCOMPARE(signalChoice ? saved.signalsShown : saved.plotsShown, choice);
        QCOMPARE(Text(window, "PlotDescriptionText"), description);
        // These expectations are those of the velocity plot, which is choice 1 in the only
        // position row. A row with another plot choice would need its own.
        if (!signalChoice) {
            QVERIFY(!Shown(window, "YAxisTextTop"));
            QCOMPARE(Text(window, "YAxisTextBottom"), QStringLiteral("Vel in counts/sec"));
            QVERIFY(Shown(window, "YValue6"));
            QVERIFY(!Shown(window, "YValue1"));
        }
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because a class with Q_OBJECT defined in a source file needs its generated code in the same
// translation unit.
QTEST_MAIN(ViewLayoutTest)
#include "view_layout_test.moc"
