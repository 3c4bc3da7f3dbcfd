// The "Encoder Setup" dialog: what it shows for the stored settings (also for indices a
// hand-edited file put out of range), the encoder type handler, Apply with the new units on the
// window and in the file, custom gratings added (also behind a short names file), refused,
// cancelled and removed, and the hover text that tells where the grating pitch comes from.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include "core/settings/settings_file.h"
#include "core/settings/units.h"
#include "core/text/whole_file.h"
#include "dialogs/encoder_setup_form.h"
#include "simulated_window.h"

using namespace korvalin;
using namespace korvalin::testing_support;

namespace {

// The leading space is part of the entry, as it is in the names of added gratings.
constexpr const char* kFirstGrating = " 19.05mm - 10,000 CPR at x4 interp";

// Opens the dialog as a user would, through its menu action, and reaches its controls by object
// name. It keeps a reference to the SimulatedWindow, which must therefore outlive it. Stored
// settings a test needs have to be saved before this is constructed, because the dialog is shown
// right away.
class Dialog {
  public:
    explicit Dialog(SimulatedWindow& window) : window_(window) {
        window.Window();
        QAction* units = window.Find<QAction>("Encoder1");
        units->setEnabled(true);  // off without electronics; the dialog itself works anyway
        units->trigger();
        form_ = &window.Window().EncoderSetup();
    }

    template <typename T>
    T* Find(const char* name) {
        // Gives null when no child has both this name and a type that fits T. A base class fits
        // too, so QWidget finds any control.
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    TEncoderSetupForm& Form() { return *form_; }
    // Returns the caption of the checked button, or an empty string when none is checked, so that
    // a comparison fails with a readable message.
    QString CheckedType() {
        for (QRadioButton* item :
             Find<QGroupBox>("encoderunittypegroup")->findChildren<QRadioButton*>()) {
            if (item->isChecked()) {
                return item->text();
            }
        }
        return {};
    }
    QString CheckedUnit() {
        for (QRadioButton* item : Find<QGroupBox>("unittypegroup")->findChildren<QRadioButton*>()) {
            // A button can be checked while it is hidden, so both are tested. isHidden() looks at
            // the button's own state and does not depend on whether its parents are on the screen.
            if (item->isChecked() && !item->isHidden()) {
                return item->text();
            }
        }
        return {};
    }
    // Uses click() and not setChecked(), so the dialog's click handler runs as it would for a
    // user. A caption that matches nothing changes nothing, and the test's next comparison shows
    // it.
    void ClickType(const char* text) {
        for (QRadioButton* item :
             Find<QGroupBox>("encoderunittypegroup")->findChildren<QRadioButton*>()) {
            if (item->text() == QLatin1String(text)) {
                item->click();
            }
        }
    }
    void ClickUnit(const char* text) {
        for (QRadioButton* item : Find<QGroupBox>("unittypegroup")->findChildren<QRadioButton*>()) {
            // Hidden buttons are passed over, since a user could not click them.
            if (item->text() == QLatin1String(text) && !item->isHidden()) {
                item->click();
            }
        }
    }
    QComboBox& Gratings() { return *Find<QComboBox>("opticaldiameterbox"); }
    void AddGrating(const QString& size, const QString& cpr) {
        // click() toggles, so the box must be unchecked on entry. A successful add unchecks it
        // again, which leaves it ready for another call.
        Find<QCheckBox>("RadioButton1")->click();
        Find<QLineEdit>("gratingsizebox")->setText(size);
        Find<QLineEdit>("fprbox")->setText(cpr);
        Find<QPushButton>("addgratingbutton")->click();
    }
    // Does nothing if the button is disabled, as click() is then ignored.
    void Click(const char* button) { Find<QPushButton>(button)->click(); }

  private:
    SimulatedWindow& window_;
    TEncoderSetupForm* form_ = nullptr;
};

// A file that cannot be read gives an empty string, so a search for a line in it fails. Line ends
// are kept as stored, which lets the tests check for CR LF.
QString FileText(SimulatedWindow& window, std::string_view name) {
    return QString::fromStdString(
        ReadWholeFile(window.SettingsDirectory() / name, 1 << 16).value_or(std::string()));
}

}  // namespace

// The tests look at a change in up to three places: the controls, the live settings of the main
// window, and the files read back from the settings directory. An added grating is in the live
// settings at once but needs Apply to be kept, while Remove All saves without waiting for it.
class EncoderSetupTest : public QObject {
    Q_OBJECT

  private slots:
    void firstShowWithTheDefaults() {
        SimulatedWindow window;
        Dialog dialog(window);
        QVERIFY(dialog.Form().isVisible());
        QCOMPARE(dialog.Form().windowTitle(), QStringLiteral("Encoder Setup"));
        QCOMPARE(dialog.CheckedType(), QStringLiteral("Encoder Counts"));
        QCOMPARE(dialog.Form().UnitItems(), QStringList{"counts"});
        QCOMPARE(dialog.CheckedUnit(), QStringLiteral("counts"));
        // Encoder counts have a single unit, so there is nothing to choose and the group is
        // disabled.
        QVERIFY(!dialog.Find<QGroupBox>("unittypegroup")->isEnabled());
        QVERIFY(!dialog.Gratings().isEnabled());
        QCOMPARE(dialog.Gratings().currentText(), QString::fromLatin1(kFirstGrating));
        QCOMPARE(dialog.Find<QLineEdit>("gratingpitchbox")->text(), QStringLiteral("20.00"));
        QVERIFY(!dialog.Find<QLineEdit>("gratingpitchbox")->isEnabled());
    }

    // The pitch is shown, not changed, here: its hover text, which shows although the box is
    // disabled, tells from which line of which file it comes and how to change it.
    void pitchHoverTellsWhereItComesFrom() {
        SimulatedWindow window;
        Dialog dialog(window);
        const QString file =
            QString::fromStdString((window.SettingsDirectory() / "korv2.ini").string());
        for (const char* name : {"gratingpitchbox", "gratingpitchmemo"}) {
            QWidget& control = *dialog.Find<QWidget>(name);
            const QString tip = control.toolTip();
            QVERIFY2(tip.contains(QStringLiteral("gratingpitch= of the settings file ") + file),
                     qPrintable(tip));
            QVERIFY2(tip.contains(QStringLiteral("close the program")), qPrintable(tip));
            QVERIFY(!control.isEnabled());
            // The tooltip event is made by hand, so the test does not depend on a real mouse or on
            // the hover delay.
            QHelpEvent hover(QEvent::ToolTip, QPoint(2, 2), control.mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(&control, &hover);
            // The text is compared as well, because another control's tip could be the visible
            // one.
            QVERIFY2(QToolTip::isVisible() && QToolTip::text() == tip, name);
            QToolTip::hideText();
        }
    }

    void inchesToRotarySelectsDeg() {
        SimulatedWindow window;
        Settings settings;
        settings.encodertype = 0;
        // Index 5 is inches in the linear list. The rotary list has only the indices 0 to 4, so
        // this index has no counterpart after the switch.
        settings.unittype = 5;
        settings.units = "inches";
        QVERIFY(SaveSettings(window.SettingsDirectory(), settings));
        Dialog dialog(window);
        QCOMPARE(dialog.CheckedType(), QStringLiteral("Linear"));
        QCOMPARE(dialog.CheckedUnit(), QStringLiteral("inches"));
        dialog.ClickType("Rotary");
        QCOMPARE(dialog.Form().UnitItems(),
                 (QStringList{"microrads", "radians", "arcsec", "arcmin", "deg"}));
        // The selection ends on the last rotary entry, index 4, and is not left empty.
        QCOMPARE(dialog.CheckedUnit(), QStringLiteral("deg"));
        QVERIFY(dialog.Gratings().isEnabled());
        QVERIFY(dialog.Find<QCheckBox>("RadioButton1")->isEnabled());
    }

    // A hand-edited file: the reader takes any integer, the dialog selects a valid entry.
    void outOfRangeIndicesSelectValidEntries_data() {
        QTest::addColumn<int>("encodertype");
        QTest::addColumn<int>("unittype");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("unit");
        // An unknown encoder type, too high here and negative in the next row, falls back to
        // encoder counts. Its only unit is counts, so the unit index makes no difference.
        QTest::newRow("encoder type 7") << 7 << 0 << "Encoder Counts"
                                        << "counts";
        QTest::newRow("encoder type -1") << -1 << 2 << "Encoder Counts"
                                         << "counts";
        // An index above the range takes the last entry: 9 becomes 4, which is deg.
        QTest::newRow("rotary unit 9") << 1 << 9 << "Rotary"
                                       << "deg";
        // An index below the range takes the first entry: -4 becomes 0, which is nanometers.
        QTest::newRow("linear unit -4") << 0 << -4 << "Linear"
                                        << "nanometers";
    }
    void outOfRangeIndicesSelectValidEntries() {
        // QFETCH looks the column up by the variable's name, so names and types must match those
        // in the _data function.
        QFETCH(int, encodertype);
        QFETCH(int, unittype);
        QFETCH(QString, type);
        QFETCH(QString, unit);
        SimulatedWindow window;
        Settings settings;
        settings.encodertype = encodertype;
        settings.unittype = unittype;
        QVERIFY(SaveSettings(window.SettingsDirectory(), settings));
        Dialog dialog(window);
        QCOMPARE(dialog.CheckedType(), type);
        QCOMPARE(dialog.CheckedUnit(), unit);
        // The grating index was not touched, so a bad type or unit must not move that selection.
        QCOMPARE(dialog.Gratings().currentIndex(), 0);
    }

    // Rotary, deg and the 10000 grating at x4: the window shows the unit and the resolution,
    // and the file holds the choice.
    void applyRotaryDegrees() {
        SimulatedWindow window;
        window.Add(Electronics(3));
        window.StartSimulator();
        QVERIFY(window.GoLive());
        // The answer must be queued before the click that asks for it.
        window.Prompts().inputAnswers = {QStringLiteral("4")};
        window.Find<QToolButton>("SetInterpolationButton")->click();
        // Waits for both: the dispatcher has finished and the link reports the new depth. An
        // interpolation of x4 is held as depth 3.
        QVERIFY(SimulatedWindow::WaitFor([&] {
            return window.DispatcherIdle() && window.Window().Device().Link()->InterpDepth() == 3;
        }));

        Dialog dialog(window);
        dialog.ClickType("Rotary");
        dialog.ClickUnit("deg");
        dialog.Gratings().setCurrentIndex(0);
        dialog.Click("applybutton");
        QVERIFY(!dialog.Form().isVisible());
        QCOMPARE(window.Find<QLineEdit>("UnitsBox")->text(), QStringLiteral("deg"));
        // One turn is 360 degrees, and 360 / 10000 counts = 0.036. It is shown with eight
        // decimals, matching digits=8 in the file.
        QCOMPARE(window.Find<QLineEdit>("ResolutionBox")->text(),
                 QStringLiteral(" 0.03600000 deg"));
        const Settings& applied = window.Window().CurrentSettings();
        QCOMPARE(applied.encodertype, 1);
        // deg is the fifth rotary unit, so its index is 4.
        QCOMPARE(applied.unittype, 4);
        QCOMPARE(applied.currentCpr, 10000u);
        const QString file = FileText(window, kSettingsFileName);
        // The four lines are searched for as one string, so their order and their CR LF ends are
        // checked too.
        QVERIFY2(file.contains(
                     QStringLiteral("encodertype=1\r\nunittype=4\r\ndigits=8\r\nunits=deg\r\n")),
                 qPrintable(file));
    }

    void pitchShownAndAppliedRounded() {
        SimulatedWindow window;
        Settings settings;
        // 20.125 is exact in binary, so it lies truly halfway between 20.12 and 20.13; the upper
        // value is expected.
        settings.gratingpitch = 20.125f;
        QVERIFY(SaveSettings(window.SettingsDirectory(), settings));
        Dialog dialog(window);
        QCOMPARE(dialog.Find<QLineEdit>("gratingpitchbox")->text(), QStringLiteral("20.13"));
        dialog.Click("applybutton");
        // Apply takes over the rounded value that was shown, so the stored 20.125 is gone
        // afterwards.
        QCOMPARE(window.Window().CurrentSettings().gratingpitch, 20.13f);
        QVERIFY(
            FileText(window, kSettingsFileName).contains(QStringLiteral("gratingpitch=20.13\r\n")));
    }

    void addedGratingIsSelectedAndCancelTakesItBack() {
        SimulatedWindow window;
        Dialog dialog(window);
        dialog.ClickType("Rotary");
        dialog.AddGrating(QStringLiteral("57.15"), QStringLiteral("40000"));
        QCOMPARE(dialog.Gratings().count(), 5);
        // The four standard gratings hold the indices 0 to 3, so the new one is at 4.
        QCOMPARE(dialog.Gratings().currentIndex(), 4);
        QCOMPARE(dialog.Gratings().currentText(),
                 QStringLiteral(" 57.15mm - 40,000 CPR at x4 interp"));
        // After an add the entry fields are closed again.
        QVERIFY(!dialog.Find<QCheckBox>("RadioButton1")->isChecked());
        QVERIFY(!dialog.Find<QLineEdit>("fprbox")->isEnabled());
        // This is a reference to the live settings, not a copy, so the checks after the cancel see
        // the changed values.
        const Settings& settings = window.Window().CurrentSettings();
        // The grating is in the live settings before Apply, which is why cancelling has to take it
        // out again.
        QCOMPARE(settings.numgratings, 5);
        QCOMPARE(settings.gratings[4], 40000u);

        dialog.Click("BitBtn2");
        QVERIFY(!dialog.Form().isVisible());
        QCOMPARE(settings.numgratings, 4);
        // The count and the name list must shrink together, or a name without a grating would be
        // left behind.
        QCOMPARE(settings.gratingNames.size(), std::size_t(4));

        // Shown again: the four gratings, and an Apply that keeps the file readable.
        window.Find<QAction>("Encoder1")->trigger();
        QCOMPARE(dialog.Gratings().count(), 4);
        dialog.Click("applybutton");
        // Read from disk, so this shows that the cancelled grating was not written by the later
        // Apply.
        const Settings loaded = LoadSettings(window.SettingsDirectory());
        QCOMPARE(loaded.numgratings, 4);
        QCOMPARE(loaded.gratingNames.size(), std::size_t(4));
    }

    void appliedGratingReachesTheFiles() {
        SimulatedWindow window;
        Dialog dialog(window);
        dialog.ClickType("Rotary");
        dialog.AddGrating(QStringLiteral("25.4"), QStringLiteral("20000"));
        dialog.Click("applybutton");
        const Settings loaded = LoadSettings(window.SettingsDirectory());
        QCOMPARE(loaded.numgratings, 5);
        QCOMPARE(loaded.gratingindex, 4);
        // The counts per turn are stored besides the index and must belong to the same grating.
        QCOMPARE(loaded.currentCpr, 20000u);
        QCOMPARE(QString::fromStdString(loaded.gratingNames[4]),
                 QStringLiteral(" 25.4mm - 20,000 CPR at x4 interp"));
    }

    // A names file shorter than the grating list (the reader fills the missing names): a grating
    // added then is the one selected and applied, and the position steps are its own.
    void customGratingAfterAShortNamesFile() {
        SimulatedWindow window;
        Settings settings;
        settings.encodertype = 1;
        settings.unittype = 4;
        settings.units = "deg";
        // Six gratings but only the four default names: the two lists differ in length on purpose.
        settings.numgratings = 6;
        settings.gratings[4] = 40000;
        settings.gratings[5] = 80000;
        QVERIFY(SaveSettings(window.SettingsDirectory(), settings));  // the four standard names
        window.Add(Electronics(3));
        window.StartSimulator();
        QVERIFY(window.GoLive());

        Dialog dialog(window);
        QCOMPARE(dialog.Gratings().count(), 6);
        dialog.AddGrating(QStringLiteral("25.4"), QStringLiteral("20000"));
        // The new grating must follow the six existing ones. If its name were simply put after the
        // four stored names, it would land at index 4 and describe the 40000 grating.
        QCOMPARE(dialog.Gratings().currentIndex(), 6);
        QCOMPARE(dialog.Gratings().currentText(),
                 QStringLiteral(" 25.4mm - 20,000 CPR at x4 interp"));
        dialog.Click("applybutton");

        const Settings& applied = window.Window().CurrentSettings();
        QCOMPARE(applied.gratingindex, 6);
        QCOMPARE(applied.currentCpr, 20000u);
        // The expected step is worked out separately, on a copy, from the applied settings and the
        // interpolation depth the link reports now.
        Settings expected = applied;
        UnitState steps;
        UpdateResolution(expected, steps,
                         {window.Window().Device().Link()->InterpDepth(), 0, 1024});
        // Without this, two steps of zero would compare equal and the next check would say
        // nothing.
        QVERIFY(steps.unitsPerStep > 0.0f);
        QCOMPARE(window.Window().Units().unitsPerStep, steps.unitsPerStep);
        const Settings saved = LoadSettings(window.SettingsDirectory());
        // Four standard names, two filled in by the reader and the added one make 7.
        QCOMPARE(saved.gratingNames.size(), std::size_t(7));
        // A filled-in name is made from the counts alone, because the file holds no diameter for
        // it; hence no "mm" part.
        QCOMPARE(saved.gratingNames[4], std::string(" 40,000 CPR at x4 interp"));
        QCOMPARE(saved.gratingNames[6], std::string(" 25.4mm - 20,000 CPR at x4 interp"));
        QCOMPARE(saved.currentCpr, 20000u);
    }

    // Besides the missing field, the rows show three different reasons for refusing a number: not
    // a number, not whole, and not above 0. Each message quotes the text as it was typed.
    void refusedGratingsSayWhyAndChangeNothing_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("cpr");
        QTest::addColumn<QString>("message");
        QTest::newRow("no size") << ""
                                 << "20000"
                                 << "Values must be input for all custom grating fields";
        QTest::newRow("not a number") << "25.4"
                                      << "abc"
                                      << "\"abc\" is not a number. Counts Per Rev (CPR) must be a "
                                         "whole number above 0.";
        // The text is a valid number, so it must get past the first reason and be refused for its
        // fraction.
        QTest::newRow("not whole") << "25.4"
                                   << "20000.5"
                                   << "\"20000.5\" is not a whole number. Counts Per Rev (CPR) "
                                      "must be a whole number above 0.";
        QTest::newRow("zero") << "25.4"
                              << "0"
                              << "\"0\" is not above 0. Counts Per Rev (CPR) must be a whole "
                                 "number above 0.";
        // -5 is a whole number, so the reason given is its sign.
        QTest::newRow("negative") << "25.4"
                                  << "-5"
                                  << "\"-5\" is not above 0. Counts Per Rev (CPR) must be a whole "
                                     "number above 0.";
    }
    void refusedGratingsSayWhyAndChangeNothing() {
        QFETCH(QString, size);
        QFETCH(QString, cpr);
        QFETCH(QString, message);
        SimulatedWindow window;
        Dialog dialog(window);
        dialog.ClickType("Rotary");
        dialog.AddGrating(size, cpr);
        // The whole list is compared, so a second prompt would fail the test too.
        QCOMPARE(window.Prompts().asked, QStringList{QStringLiteral("Error: ") + message});
        QCOMPARE(dialog.Gratings().count(), 4);
        QCOMPARE(window.Window().CurrentSettings().numgratings, 4);
    }

    // The table holds 100 gratings: the 101st is refused.
    void fullTableRefusesAGrating() {
        SimulatedWindow window;
        Settings settings;
        settings.numgratings = kMaxGratings;
        // Starts at 4 because the defaults already fill the first four places. The 96 rounds bring
        // both lists to 100, with a name for each grating.
        for (int i = 4; i < kMaxGratings; ++i) {
            // Gives 1004 to 1099, so the added gratings all have different counts above 0.
            settings.gratings[std::size_t(i)] = std::uint32_t(1000 + i);
            settings.gratingNames.push_back(" custom " + std::to_string(i));
        }
        QVERIFY(SaveSettings(window.SettingsDirectory(), settings));
        Dialog dialog(window);
        dialog.ClickType("Rotary");
        QCOMPARE(dialog.Gratings().count(), kMaxGratings);
        // Both values are valid, so the full table is the only reason left to refuse them.
        dialog.AddGrating(QStringLiteral("25.4"), QStringLiteral("20000"));
        QCOMPARE(window.Prompts().asked,
                 QStringList{"Error: No more gratings can be added: the list holds at most 100 "
                             "gratings."});
        QCOMPARE(window.Window().CurrentSettings().numgratings, kMaxGratings);
        QCOMPARE(dialog.Gratings().count(), kMaxGratings);
    }

    // Remove All with a custom grating selected: the standard four, saved at once, the first
    // selected; Apply then takes it.
    void removeAllWithACustomGratingSelected() {
        SimulatedWindow window;
        Settings settings;
        settings.encodertype = 1;
        settings.unittype = 4;
        settings.numgratings = 5;
        settings.gratings[4] = 40000;
        // Made in place: pushing a string made from the literal draws a false -Warray-bounds
        // from GCC 12 in optimised builds.
        settings.gratingNames.emplace_back(" 57.15mm - 40,000 CPR at x4 interp");
        // The index and the counts per turn are set as a pair, so the file describes one
        // consistent selection: place 4 with 40000.
        settings.gratingindex = 4;
        settings.currentCpr = 40000;
        QVERIFY(SaveSettings(window.SettingsDirectory(), settings));
        Dialog dialog(window);
        // Makes sure the custom grating really is selected, or its removal would not test the move
        // to the first entry.
        QCOMPARE(dialog.Gratings().currentIndex(), 4);

        dialog.Click("Button1");
        QCOMPARE(dialog.Gratings().count(), 4);
        QCOMPARE(dialog.Gratings().currentIndex(), 0);
        // Loaded before Apply is clicked, so the change can only have been saved by Remove All
        // itself.
        const Settings saved = LoadSettings(window.SettingsDirectory());
        QCOMPARE(saved.numgratings, 4);
        QCOMPARE(saved.gratingNames, StandardGratingNames());
        QCOMPARE(saved.encodertype, 1);  // the file was read back, not replaced by defaults

        dialog.Click("applybutton");
        QCOMPARE(window.Window().CurrentSettings().gratingindex, 0);
        // Changes from 40000 to the counts of the first standard grating, so no value of the
        // removed one remains in use.
        QCOMPARE(window.Window().CurrentSettings().currentCpr, 10000u);
    }
};

QTEST_MAIN(EncoderSetupTest)
#include "encoder_setup_test.moc"
