// Saving, loading and clearing the data sets from the main window: the file dialogs with their
// titles and filters, the view a load switches to, the refused and the partly read file, loading
// without electronics, a save that cannot write, and what clearing does to the time box.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "core/data_files/data_file_io.h"
#include "sample_data_files.h"
#include "simulated_window.h"

using namespace korvalin;
using namespace korvalin::testing_support;

namespace {

// Triggers the window's own menu actions and compares what the user is shown with what the data
// sets then hold. A test queues the file a dialog is to answer with, triggers the action and waits
// until the dispatcher is idle; only then are the recorded prompts, the current view and the data
// set's ring settled enough to check. The table of data sets supplies the expected texts and
// views. Each test builds its own window, while the sample files are written once into a directory
// that all of them share.
const QString kLoadTitle = QStringLiteral("Choose Data File to Open");
// Descriptions and patterns alternate between the bars. Loading puts All Files first and ends with
// a bar, whereas the save filters put their own type first and have no closing bar; the comparison
// is exact, so both details count.
const QString kLoadFilter = QStringLiteral(
    "All Files (*.*)|*.*|Korvalin Setup and Status Data (*.man)|*.man|Korvalin "
    "Position/Velocity Data (*.pos)|*.pos|Korvalin Signal Strength Data (*.str)|*.str|Korvalin "
    "Encoder Data (*.lis)|*.lis|");
// Also what a missing file is answered with, not only one whose first line is wrong.
const QString kInvalidType = QStringLiteral("Error: Invalid Korvalin Software File Type");

// One data set as the menus and dialogs present it: the view its load switches to and the texts
// that must appear word for word.
struct DataSetCase {
    DataFileKind kind;
    MainView view;
    // Easy to confuse with the clear item: for the setup data StatusandSetup1 saves and
    // SetupandStatus1 clears, the same words in the other order.
    const char* saveItem;
    const char* clearItem;
    const char* saveTitle;
    const char* saveFilter;
    // Held without the "Information: " that the recorded prompts put in front of it; the test adds
    // that before comparing.
    const char* loadedMessage;
};

// The rows must stand in the numeric order of DataFileKind, starting at 0, because CaseOf uses the
// kind as an index. A kind inserted in the enumeration needs its row at the same place.
const DataSetCase kDataSets[] = {
    {DataFileKind::SetupStatus, MainView::StatusAndSetup, "StatusandSetup1", "SetupandStatus1",
     "Save Setup and Status Data as:",
     "Korvalin Setup and Status Data (*.man)|*.man|All Files (*.*)|*.*",
     "Setup and Status Data successfully loaded"},
    {DataFileKind::EncoderSignal, MainView::EncoderSignal, "EncoderSignal1", "EncoderSignal2",
     "Save Encoder Signal Data as:", "Korvalin Encoder Data (*.lis)|*.lis|All Files (*.*)|*.*",
     "Encoder Signal Data successfully loaded"},
    {DataFileKind::SignalStrength, MainView::SignalStrength, "SignalStrengthData1",
     "SignalStrength1", "Save Signal Strength Data as:",
     "Korvalin Signal Strength Data (*.str)|*.str|All Files (*.*)|*.*",
     "Signal Strength Data successfully loaded"},
    {DataFileKind::PositionVelocity, MainView::EncoderPosition, "PositionandVelocityData1",
     "EncoderPositionandVelocity1", "Save Position/Velocity Data as:",
     "Korvalin Position/Velocity Data (*.pos)|*.pos|All Files (*.*)|*.*",
     "Position and Velocity Data successfully loaded"},
};

// Looks the row up by position without a range check, so a kind beyond the table would read past
// its end.
const DataSetCase& CaseOf(DataFileKind kind) {
    return kDataSets[static_cast<int>(kind)];
}

// Gives a reference into the window's store, not a snapshot: a test can keep it and watch the
// indexes move, but not beyond the life of the window.
const RingControl& RingOf(SimulatedWindow& window, DataFileKind kind) {
    return window.Window().Device().Store().Ring(kind).control;
}

// The dispatcher has performed everything asked of it.
bool WaitForDispatcher(SimulatedWindow& window) {
    return SimulatedWindow::WaitFor([&window] { return window.DispatcherIdle(); });
}

// Returns false for an item that is missing or disabled, so a test fails there instead of waiting
// for nothing. The action only files a request that the dispatcher performs later, hence the wait;
// checks made straight after the trigger would still see the old state.
bool Trigger(SimulatedWindow& window, const char* item) {
    auto* action = window.Find<QAction>(item);
    if (action == nullptr || !action->isEnabled()) {
        return false;
    }
    action->trigger();
    return WaitForDispatcher(window);
}

// The answer is queued before the trigger because the dialog asks for it while the request is
// being performed. The result says that the request was carried out, not that the file was
// accepted: a refused file also gives true.
bool Load(SimulatedWindow& window, const QString& file) {
    window.Prompts().fileAnswers.push_back(file);
    return Trigger(window, "Loaddata1");
}

// An empty file name stands for a cancelled dialog. As with loading, true does not mean that
// anything was written; a save that fails on disk gives true as well.
bool Save(SimulatedWindow& window, const char* item, const QString& file) {
    window.Prompts().fileAnswers.push_back(file);
    return Trigger(window, item);
}

// Read without text translation, so the carriage returns stay and the content can be compared byte
// for byte. A file that cannot be opened gives the same empty string as an empty one.
std::string ReadAll(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return {};
    }
    return in.readAll().toStdString();
}

// A short or failed write gives false, since the count written must equal the length of the text.
// The file is closed when the function returns, so a load that follows sees all of it.
bool WriteText(const QString& file, const QByteArray& text) {
    QFile out(file);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}

// The time as displayed, so tests compare the formatted text, such as "0.0", and not a number.
QString TimeText(SimulatedWindow& window) {
    return window.Find<QLabel>("TimeText2")->text();
}

// The three buttons the user knows as Stop, Back and View; in the code Back is ReviewButton and
// View is FastButton.
bool ReviewControlsEnabled(SimulatedWindow& window) {
    return window.Find<QToolButton>("StopButton")->isEnabled() &&
           window.Find<QToolButton>("ReviewButton")->isEnabled() &&
           window.Find<QToolButton>("FastButton")->isEnabled();
}

}  // namespace

// The windows are separate, but the directory and the application's override cursor outlive each
// test. A test that needs a file of its own therefore gives it another stem than "sample", and a
// cursor left behind would show up in later tests too.
class DataFilesWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;

    // ExtensionOf gives the extension without its dot, which is added here: the position data with
    // the default stem becomes "sample.pos".
    QString FileFor(DataFileKind kind, const char* stem = "sample") const {
        return files_.filePath(QString::fromLatin1(stem) + QLatin1Char('.') + ExtensionOf(kind));
    }

  private slots:
    // Runs once before the other tests, which do not run if it fails. The 20 samples written per
    // file are the 20 that later checks expect as the write index.
    void initTestCase() {
        QVERIFY(files_.isValid());
        for (const DataSetCase& dataSet : kDataSets) {
            QVERIFY(WriteSampleFile(dataSet.kind, FileFor(dataSet.kind).toStdString(), 20));
        }
    }

    void loadSwitchesToTheViewOfTheFile_data() {
        QTest::addColumn<int>("kind");
        for (const DataSetCase& dataSet : kDataSets) {
            QTest::newRow(dataSet.saveTitle) << static_cast<int>(dataSet.kind);
        }
    }
    // Live operation keeps its units; the loaded samples wait stopped, ready for Back and View.
    void loadSwitchesToTheViewOfTheFile() {
        QFETCH(int, kind);
        const DataSetCase& dataSet = CaseOf(static_cast<DataFileKind>(kind));
        SimulatedWindow window;
        TMainForm& form = window.Window();
        QVERIFY(Load(window, FileFor(dataSet.kind)));

        // The window is new and has loaded once, so the first request is the one of this load.
        QCOMPARE(window.Prompts().fileRequests.front().title, kLoadTitle);
        QCOMPARE(window.Prompts().fileRequests.front().filter, kLoadFilter);
        // The whole list is compared, so an additional message, such as one about a reading that
        // stopped early, would fail the test as well.
        QCOMPARE(window.Prompts().asked,
                 (QStringList{"Open: " + kLoadTitle,
                              "Information: " + QString::fromLatin1(dataSet.loadedMessage)}));
        QCOMPARE(form.Device().Dispatch().CurrentView(), dataSet.view);
        // The view is switched to but not started; the window title below says the same to the
        // user.
        QCOMPARE(form.Device().Dispatch().ViewAction(dataSet.view), AcquisitionAction::Stop);
        QCOMPARE(form.windowTitle(),
                 QStringLiteral("Quendel Korvalin Software - Data Display Stopped"));
        const RingControl& ring = RingOf(window, dataSet.kind);
        QVERIFY(ring.loaded);
        QCOMPARE(ring.fill.WriteIndex(), 20);
        QVERIFY(ReviewControlsEnabled(window));
        // The status view is the only one of the four without the graph.
        QCOMPARE(window.Find<QWidget>("GraphBox")->isVisible(),
                 dataSet.view != MainView::StatusAndSetup);
        // The sample files are in nanometers, as the test in demonstration mode shows, so "counts"
        // here proves that the file's units were not taken over.
        QCOMPARE(form.CurrentSettings().units, std::string("counts"));
        QCOMPARE(window.Find<QLineEdit>("UnitsBox")->text(), QStringLiteral("counts"));
        // No override cursor may remain once the load is done, or the whole application would keep
        // showing it.
        QVERIFY(QApplication::overrideCursor() == nullptr);
        QVERIFY(window.Prompts().unexpected.isEmpty());
    }

    // The first three rows fail on the opening line or on the file itself; the last has a valid
    // opening line and fails only at PositionResMult, so a refusal after reading has begun must
    // leave the window just as untouched.
    void refusedFileLeavesViewAndData_data() {
        QTest::addColumn<QByteArray>("contents");  // empty: no such file
        QTest::addColumn<QString>("error");
        QTest::newRow("magic in upper case")
            << QByteArray("BVV2SETUPANDSTATUS\r\nPosUnits=counts\r\n") << kInvalidType;
        QTest::newRow("magic with a trailing blank")
            << QByteArray("bvv2setupandstatus \r\nPosUnits=counts\r\n") << kInvalidType;
        QTest::newRow("no such file") << QByteArray() << kInvalidType;
        QTest::newRow("unit header not a number")
            << QByteArray(
                   "bvv2setupandstatus\r\nPosUnits=counts\r\nPositionResMult=abc\r\n"
                   "PositionInterpMult=1\r\nPos\t\t\txAD\tyAD\tStatus\tTime\r\n"
                   "1\t2\t3\t4\t0.0100\r\n")
            << QStringLiteral("Error: \"abc\" is not a valid number");
    }
    void refusedFileLeavesViewAndData() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, error);
        SimulatedWindow window;
        TMainForm& form = window.Window();
        // Gives the refused load something it could damage: 20 position samples and a view other
        // than the one a .man file leads to.
        QVERIFY(Load(window, FileFor(DataFileKind::PositionVelocity)));
        const QString refused = files_.filePath(QStringLiteral("refused.man"));
        // The rows share the directory, so the "no such file" row would otherwise find the file
        // the rows before it wrote.
        QFile::remove(refused);
        if (!contents.isEmpty()) {
            QVERIFY(WriteText(refused, contents));
        }
        // Drops the prompts of the first load, so that entry 0 is the open dialog of the refused
        // one and entry 1 its error.
        window.Prompts().asked.clear();

        QVERIFY(Load(window, refused));
        QCOMPARE(window.Prompts().asked.size(), 2);
        QVERIFY2(window.Prompts().asked.at(1).startsWith(error),
                 qPrintable(window.Prompts().asked.at(1)));
        QCOMPARE(form.Device().Dispatch().CurrentView(), MainView::EncoderPosition);
        // Both rings are checked: the shown data must still be there, and the setup data set must
        // not have been partly filled.
        QCOMPARE(RingOf(window, DataFileKind::PositionVelocity).fill.WriteIndex(), 20);
        QCOMPARE(RingOf(window, DataFileKind::SetupStatus).fill.WriteIndex(), 0);
        QVERIFY(!RingOf(window, DataFileKind::SetupStatus).loaded);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // The samples before a number that does not convert are loaded, and the user is told where
    // the reading stopped.
    void partlyReadFileSaysWhereItStopped() {
        const QString partly = files_.filePath(QStringLiteral("partly.pos"));
        QVERIFY(WriteSampleFile(DataFileKind::PositionVelocity, partly.toStdString(), 5));
        QFile out(partly);
        QVERIFY(out.open(QIODevice::Append));
        out.write("700\t\tfast\t\t\t0.0100\r\n800\t\t1\t\t\t0.0100\r\n");
        // Closed before the load, since lines still buffered here would be missing from what the
        // window reads.
        out.close();
        SimulatedWindow window;
        TMainForm& form = window.Window();

        QVERIFY(Load(window, partly));
        const QStringList& asked = window.Prompts().asked;
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(1),
                 QStringLiteral("Information: Position and Velocity Data successfully loaded"));
        QVERIFY2(asked.at(2).startsWith(QStringLiteral("Information: Reading stopped at line 11")),
                 qPrintable(asked.at(2)));
        QVERIFY(asked.at(2).contains(QStringLiteral("\"fast\"")));
        QCOMPARE(form.Device().Dispatch().CurrentView(), MainView::EncoderPosition);
        QCOMPARE(RingOf(window, DataFileKind::PositionVelocity).fill.WriteIndex(), 5);
    }

    // Without electronics a load makes a link that is never connected, shows the file's units
    // and offers Stop, Back and View, which demonstration mode had disabled.
    void loadInDemoModeTakesTheFileUnits() {
        SimulatedWindow window;
        TMainForm& form = window.Window();
        // No electronics were added, so the search fails, and Ignore is the answer that leads to
        // demonstration mode.
        window.Prompts().searchFailedAnswers = {SearchFailedChoice::Ignore};
        QVERIFY(SimulatedWindow::Search(form));
        QVERIFY(form.Device().Dispatch().DemoMode());
        // Checked before the load so that the enabled buttons at the end are known to be the
        // load's doing.
        QVERIFY(!window.Find<QToolButton>("StopButton")->isEnabled());

        QVERIFY(Load(window, FileFor(DataFileKind::SetupStatus)));
        QCOMPARE(form.Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        QVERIFY(form.Device().Link() != nullptr);
        QVERIFY(!form.Device().Link()->PortOpen());
        QVERIFY(RingOf(window, DataFileKind::SetupStatus).loaded);
        QCOMPARE(window.Find<QLineEdit>("UnitsBox")->text(), QStringLiteral("nanometers"));
        QCOMPARE(form.CurrentSettings().units, std::string("nanometers"));
        QCOMPARE(form.CurrentSettings().positionDecimals, kFileUnitsPositionDecimals);
        QCOMPARE(form.Units().unitsPerStep, kSampleFileUnits.unitsPerStep);
        QCOMPARE(form.Units().countsScale, kSampleFileUnits.countsScale);
        QVERIFY(ReviewControlsEnabled(window));
        QVERIFY(window.Prompts().asked.contains(
            QStringLiteral("Information: Setup and Status Data successfully loaded")));
    }

    // Each data set through its own dialog; the file holds what the data set holds, in the
    // window's units, and the window goes back to the view it showed.
    void saveEachDataSetThroughItsDialog() {
        SimulatedWindow window;
        TMainForm& form = window.Window();
        // All four sets are filled before the first save, with the setup data last: its view is
        // then on screen, and three of the four saves concern a data set that is not shown.
        for (DataFileKind kind : {DataFileKind::EncoderSignal, DataFileKind::SignalStrength,
                                  DataFileKind::PositionVelocity, DataFileKind::SetupStatus}) {
            QVERIFY(Load(window, FileFor(kind)));
        }
        QCOMPARE(form.Device().Dispatch().CurrentView(), MainView::StatusAndSetup);

        for (const DataSetCase& dataSet : kDataSets) {
            const QString saved = FileFor(dataSet.kind, "saved");
            // Leaves just this save's dialog in the list, so its size must be 1 and its front
            // entry belongs to this row.
            window.Prompts().fileRequests.clear();
            QVERIFY(Save(window, dataSet.saveItem, saved));

            QCOMPARE(window.Prompts().fileRequests.size(), std::size_t{1});
            const FileDialogRequest& dialog = window.Prompts().fileRequests.front();
            QCOMPARE(dialog.title, QString::fromLatin1(dataSet.saveTitle));
            QCOMPARE(dialog.filter, QString::fromLatin1(dataSet.saveFilter));
            QCOMPARE(dialog.defaultExtension, ExtensionOf(dataSet.kind));
            // Taken from the window rather than from the sample file. The expected text comes from
            // the same function that formats data files, so the comparison shows that the right
            // data set and units were written, not that the format itself is right.
            const FileUnits units{form.CurrentSettings().units, form.Units().unitsPerStep,
                                  form.Units().countsScale};
            QCOMPARE(ReadAll(saved), DataFileContents(dataSet.kind, form.Device().Store(), units));
            QCOMPARE(form.Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        }
        QVERIFY(window.Prompts().unexpected.isEmpty());
    }

    // A file that cannot be created is reported, and the window still returns to its view.
    void failedSaveIsReported() {
        SimulatedWindow window;
        TMainForm& form = window.Window();
        // Shows a view other than the one of the setup data saved below, so a window stuck on the
        // saved data set would be noticed.
        QVERIFY(Load(window, FileFor(DataFileKind::PositionVelocity)));
        // Under a regular file nothing can be created, not even by root.
        const QString blocked = FileFor(DataFileKind::SetupStatus) + QStringLiteral("/x.man");
        window.Prompts().asked.clear();

        QVERIFY(Save(window, "StatusandSetup1", blocked));
        QCOMPARE(window.Prompts().asked.size(), 2);
        const QString error = window.Prompts().asked.at(1);
        // The message must name the file; the wording in between is left open.
        QVERIFY2(error.startsWith(QStringLiteral("Error: ")) && error.contains(blocked),
                 qPrintable(error));
        QCOMPARE(form.Device().Dispatch().CurrentView(), MainView::EncoderPosition);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // Two save items within one interval: only the second data set is saved, and the window
    // returns to the view on screen rather than to the first item's data set.
    void secondSaveBeforeTheFirstReturnsToTheViewOnScreen() {
        SimulatedWindow window;
        TMainForm& form = window.Window();
        QVERIFY(Load(window, FileFor(DataFileKind::PositionVelocity)));
        const QString saved = FileFor(DataFileKind::EncoderSignal, "second");
        // One answer for two triggered items, because only one dialog may open.
        window.Prompts().fileAnswers.push_back(saved);
        window.Prompts().fileRequests.clear();

        // Triggered directly, as the Trigger helper would wait for the first save to be performed
        // and the second could no longer replace it.
        window.Find<QAction>("StatusandSetup1")->trigger();
        window.Find<QAction>("EncoderSignal1")->trigger();
        QVERIFY(WaitForDispatcher(window));
        QCOMPARE(window.Prompts().fileRequests.size(), std::size_t{1});
        QCOMPARE(window.Prompts().fileRequests.front().title,
                 QStringLiteral("Save Encoder Signal Data as:"));
        QVERIFY(QFile::exists(saved));
        QCOMPARE(form.Device().Dispatch().CurrentView(), MainView::EncoderPosition);
    }

    // While live: a cancelled save and a written one both return to the status view and start
    // its acquisition again.
    void saveWhileLiveRestartsTheView() {
        SimulatedWindow window;
        window.Add(Electronics(3));
        window.StartSimulator();
        TMainForm& form = window.Window();
        QVERIFY(SimulatedWindow::Search(form));
        QVERIFY(!form.Device().Dispatch().DemoMode());
        // The acquisition thread keeps changing this ring, so the checks below wait for a state
        // instead of reading it once.
        const RingControl& ring = RingOf(window, DataFileKind::SetupStatus);
        QVERIFY(
            SimulatedWindow::WaitFor([&] { return ring.running && ring.fill.WriteIndex() > 3; }));

        // The empty name cancels the dialog; the save item had interrupted the acquisition all the
        // same, so it has to be running again afterwards.
        QVERIFY(Save(window, "EncoderSignal1", QString()));
        QVERIFY(
            window.Prompts().asked.contains(QStringLiteral("Save: Save Encoder Signal Data as:")));
        QCOMPARE(form.Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        QVERIFY(SimulatedWindow::WaitFor([&] { return ring.running.load(); }));

        const QString saved = FileFor(DataFileKind::SetupStatus, "live");
        QVERIFY(Save(window, "StatusandSetup1", saved));
        const std::string text = ReadAll(saved);
        // Compared only up to the equals sign, which leaves the units in use open.
        QVERIFY(text.starts_with("bvv2setupandstatus\r\nPosUnits="));
        // The header and at least the samples seen before the save.
        QVERIFY(std::count(text.begin(), text.end(), '\n') >= 5 + 3);
        QCOMPARE(form.Device().Dispatch().CurrentView(), MainView::StatusAndSetup);
        // Read after the save, so that only samples stored from here on satisfy the wait; the
        // running flag alone would not show that data arrives.
        const std::int32_t before = ring.fill.WriteIndex();
        QVERIFY(SimulatedWindow::WaitFor(
            [&] { return ring.running && ring.fill.WriteIndex() > before; }));
    }

    // The time box belongs to the view on screen. It returns to "0.0" when the shown data set is
    // among those emptied, and keeps its text when only another one is.
    void clearingSetsTheTimeBox_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("timeCleared");
        QTest::addColumn<QList<int>>("cleared");  // data sets emptied
        QTest::newRow("the shown data set") << "EncoderPositionandVelocity1" << true
                                            << QList<int>{int(DataFileKind::PositionVelocity)};
        QTest::newRow("another data set")
            << "SetupandStatus1" << false << QList<int>{int(DataFileKind::SetupStatus)};
        QTest::newRow("all buffers")
            << "All1" << true
            << QList<int>{int(DataFileKind::SetupStatus), int(DataFileKind::EncoderSignal),
                          int(DataFileKind::SignalStrength), int(DataFileKind::PositionVelocity)};
    }
    void clearingSetsTheTimeBox() {
        QFETCH(QString, item);
        QFETCH(bool, timeCleared);
        QFETCH(QList<int>, cleared);
        SimulatedWindow window;
        window.Window();
        QVERIFY(Load(window, FileFor(DataFileKind::SetupStatus)));
        QVERIFY(Load(window, FileFor(DataFileKind::EncoderSignal)));
        QVERIFY(Load(window, FileFor(DataFileKind::SignalStrength)));
        // A first interval of 3 s leaves the review time of the loaded samples at 3 s.
        const QString slowStart = files_.filePath(QStringLiteral("slow.pos"));
        QVERIFY(WriteSampleFile(DataFileKind::PositionVelocity, slowStart.toStdString(), 20, 3.0f));
        // Loaded last, which makes position and velocity the shown data set that the rows refer
        // to.
        QVERIFY(Load(window, slowStart));
        const QString before = TimeText(window);
        // Were the time already "0.0", a cleared box and an untouched one would look the same.
        QVERIFY(before != QStringLiteral("0.0"));

        QVERIFY(Trigger(window, qPrintable(item)));
        QCOMPARE(TimeText(window), timeCleared ? QStringLiteral("0.0") : before);
        // Goes through all the kinds, so a clear that empties too much fails just like one that
        // empties too little: 0 and not loaded for the chosen sets, 20 and still loaded for the
        // rest.
        for (const DataFileKind kind : kDataFileKinds) {
            const RingControl& ring = RingOf(window, kind);
            const bool emptied = cleared.contains(int(kind));
            QCOMPARE(ring.fill.WriteIndex(), emptied ? 0 : 20);
            QCOMPARE(ring.loaded.load(), !emptied);
        }
        // Clearing leaves the view alone, even when the data it shows are gone.
        QCOMPARE(window.Window().Device().Dispatch().CurrentView(), MainView::EncoderPosition);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(DataFilesWindowTest)
#include "data_files_window_test.moc"
