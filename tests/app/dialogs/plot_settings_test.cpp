// The plot settings dialog against simulated electronics: "Plot Settings" of each plot view
// opens its variant, a bad entry gets the one warning and leaves the dialog open, and Apply
// hands the accepted values to the dispatcher, which changes the plot lengths and ranges the
// threads use, the axis labels and the saved settings. Enter applies once, the dialog opens in
// the middle of the screen and closes when the engineering window takes over.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/acquisition/acquisition_store.h"
#include "core/plots/plot_axis_texts.h"
#include "core/plots/plot_settings_entry.h"
#include "core/settings/settings_file.h"
#include "dialogs/plot_settings_form.h"
#include "platform/qt_text.h"
#include "simulated_window.h"

using namespace korvalin;
using korvalin::testing_support::SimulatedWindow;

namespace {

constexpr int kCom = 3;
const QString kWarning = QStringLiteral(
    "Warning OK: Invalid number entered.  Please verify all numbers are correct and retry.");

}  // namespace

class PlotSettingsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SimulatedWindow> sim_;

    TMainForm& Window() { return sim_->Window(); }
    testing_support::ScriptedPrompts& Prompts() { return sim_->Prompts(); }
    QTimer& DispatcherTimer() { return *sim_->Find<QTimer>("ReadWriteTimer"); }
    QWidget& Dialog() { return *sim_->Find<QWidget>("PlotSettingsForm"); }
    QLineEdit& Edit(const char* name) { return *Dialog().findChild<QLineEdit*>(name); }
    QCheckBox& AutoScale() { return *Dialog().findChild<QCheckBox*>("CheckBox1"); }
    QString Label(const char* name) { return sim_->Find<QLabel>(name)->text(); }

    [[nodiscard]] bool WaitPerformed() {
        return SimulatedWindow::WaitFor([&] { return sim_->DispatcherIdle(); });
    }
    [[nodiscard]] bool LiveIn(const char* button, MainView view) {
        sim_->Add(testing_support::Electronics(kCom));
        sim_->StartSimulator();
        return sim_->GoLive() && sim_->SwitchTo(button, view);
    }
    void OpenDialog() {
        QToolButton& button = *sim_->Find<QToolButton>("SetInterpolationButton");
        QCOMPARE(button.text(), QStringLiteral("Plot Settings"));
        button.click();
        QVERIFY(Dialog().isVisible());
    }
    void Apply(const QString& display) {
        Edit("displaybox").setText(display);
        Dialog().findChild<QPushButton*>("applybutton")->click();
    }
    QStringList PositionLabels() {
        return {Label("XValue5"), Label("XValue4"), Label("XValue3"), Label("XValue2"),
                Label("XValue1")};
    }

  private slots:
    void init() { sim_ = std::make_unique<SimulatedWindow>(); }
    void cleanup() { sim_.reset(); }

    // Encoder Signal: the points, out of range refused, a fraction truncated.
    void encoderSignalPoints() {
        QVERIFY(LiveIn("EncoderSignalButton", MainView::EncoderSignal));
        OpenDialog();
        QCOMPARE(Dialog().windowTitle(), QStringLiteral("Encoder Signal Plot Options"));
        QCOMPARE(Edit("displaybox").text(), QStringLiteral("79"));
        QVERIFY(!AutoScale().isEnabled());
        QVERIFY(!Edit("Edit1").isEnabled());
        QCOMPARE(Dialog().findChild<QPlainTextEdit*>("displaymemo")->toPlainText(),
                 QStringLiteral("Enter the number of points to display\nin Encoder Signal "
                                "Plot\n\nInput range: 5 -1000"));
        for (const char* bad : {"4", "1001", "abc", "nan"}) {
            Apply(QString::fromLatin1(bad));
            QVERIFY2(Dialog().isVisible(), bad);
            QVERIFY2(!Window().Device().Dispatch().Pending().has_value(), bad);
        }
        QCOMPARE(Prompts().asked.count(kWarning), 4);
        Apply(QStringLiteral("999.9"));
        QVERIFY(!Dialog().isVisible());
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::ApplyPlotSettings);
        QCOMPARE(DispatcherTimer().interval(), 400);
        QVERIFY(WaitPerformed());
        QCOMPARE(Window().CurrentSettings().lissplot, 999);
        QCOMPARE(Window().Device().Store().Plot().pointsToDisplay.load(), 999);
        QCOMPARE(LoadSettings(sim_->SettingsDirectory()).lissplot, 999);
        QVERIFY(Window().Device().Store().IsBusy());  // the view runs again
    }

    // Signal Strength: a manual range takes over the axis labels, and what is applied is what
    // was accepted at Apply, not what the dialog holds when the dispatcher gets to it; an
    // automatic range then follows the data again.
    void strengthRanges() {
        QVERIFY(LiveIn("SignalStrengthButton", MainView::SignalStrength));
        OpenDialog();
        QCOMPARE(Dialog().windowTitle(), QStringLiteral("Signal Strength Plot Options"));
        QVERIFY(AutoScale().isChecked());
        QVERIFY(!Edit("Edit1").isEnabled());
        AutoScale().click();
        QVERIFY(Edit("Edit1").isEnabled());
        QVERIFY(!Edit("Edit3").isEnabled());  // no velocity here
        Edit("Edit1").setText(QStringLiteral("9"));
        Edit("Edit2").setText(QStringLiteral("5"));
        Apply(QStringLiteral("300"));
        QCOMPARE(Prompts().asked.count(kWarning), 1);  // minimum above maximum
        Edit("Edit1").setText(QStringLiteral("-500"));
        Edit("Edit2").setText(QStringLiteral("700"));
        PlotSettingsInput typed;
        typed.view = MainView::SignalStrength;
        typed.display = "300";
        typed.minPosition = "-500";
        typed.maxPosition = "700";
        typed.autoScale = false;
        const std::optional<PlotSettingsEntry> expected =
            CheckPlotSettings(typed, Window().Units());
        QVERIFY(expected.has_value());
        Apply(QStringLiteral("300"));
        QCOMPARE(Window().Device().Dispatch().Pending(), PendingAction::ApplyPlotSettings);
        // Changed after Apply: none of this is applied.
        Edit("displaybox").setText(QStringLiteral("7"));
        Edit("Edit2").setText(QStringLiteral("100000"));
        AutoScale().setChecked(true);
        QVERIFY(WaitPerformed());
        QCOMPARE(Window().CurrentSettings().signalplot, 300);
        QCOMPARE(LoadSettings(sim_->SettingsDirectory()).signalplot, 300);
        const PlotSettings& plot = Window().Device().Store().Plot();
        QVERIFY(plot.strength.IsManual());
        QCOMPARE(plot.strength.Current().minimum, expected->positionMin);
        QCOMPARE(plot.strength.Current().maximum, expected->positionMax);
        QStringList manual;
        for (const std::string& text :
             PositionAxisTexts(expected->positionMin, expected->positionMax, Window().Units())) {
            manual << ToQString(text);
        }
        QVERIFY(SimulatedWindow::WaitFor([&] { return PositionLabels() == manual; }));

        OpenDialog();
        QVERIFY(AutoScale().isChecked());  // as it was left
        Apply(QStringLiteral("300"));
        QVERIFY(WaitPerformed());
        QVERIFY(!Window().Device().Store().Plot().strength.IsManual());
        QVERIFY(SimulatedWindow::WaitFor([&] { return PositionLabels() != manual; }));
    }

    // Enter in the entry box applies once: one warning for a bad entry, one request for a
    // good one.
    void enterAppliesOnce() {
        QWidget owner;
        owner.show();
        testing_support::ScriptedPrompts prompts;
        TPlotSettingsForm dialog(owner, prompts);
        int applied = 0;
        connect(&dialog, &TPlotSettingsForm::Applied, &dialog, [&] { ++applied; });
        const AcquisitionStore store;
        dialog.ShowFor(MainView::EncoderSignal, Settings{}, UnitState{}, store);
        QLineEdit& display = *dialog.findChild<QLineEdit*>(QStringLiteral("displaybox"));
        display.setText(QStringLiteral("4"));
        QTest::keyClick(&display, Qt::Key_Return);
        QCOMPARE(prompts.asked, QStringList{kWarning});
        QVERIFY(dialog.isVisible());
        display.setText(QStringLiteral("500"));
        QTest::keyClick(&display, Qt::Key_Enter);
        QCOMPARE(applied, 1);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(prompts.asked.size(), 1);
    }

    // In the middle of the screen, wherever the main window is; shown again while open, where
    // the user put it.
    void opensInTheMiddleOfTheScreen() {
        QWidget owner;
        owner.setGeometry(10, 10, 200, 150);
        owner.show();
        testing_support::ScriptedPrompts prompts;
        TPlotSettingsForm dialog(owner, prompts);
        const AcquisitionStore store;
        dialog.ShowFor(MainView::SignalStrength, Settings{}, UnitState{}, store);
        // Placed before its frame is known: off by no more than the frame's margins.
        const QPoint screenMiddle = dialog.screen()->availableGeometry().center();
        QVERIFY2((dialog.frameGeometry().center() - screenMiddle).manhattanLength() <= 8,
                 qPrintable(QStringLiteral("%1,%2")
                                .arg(dialog.frameGeometry().center().x())
                                .arg(dialog.frameGeometry().center().y())));
        dialog.move(20, 30);
        dialog.ShowFor(MainView::EncoderPosition, Settings{}, UnitState{}, store);
        QCOMPARE(dialog.pos(), QPoint(20, 30));
    }

    // Once the engineering window takes over there is no plot view for the values: the dialog
    // closes instead of leaving an Apply to be dropped.
    void engineeringWindowClosesTheDialog() {
        QVERIFY(LiveIn("SignalStrengthButton", MainView::SignalStrength));
        OpenDialog();
        sim_->Find<QAction>("Engineering1")->trigger();
        QCOMPARE(Window().Device().Dispatch().CurrentView(), MainView::Engineering);
        QVERIFY(SimulatedWindow::WaitFor([&] { return !Dialog().isVisible(); }));
        QVERIFY(WaitPerformed());
        QVERIFY(sim_->Find<QWidget>("EngineeringDisplay")->isVisible());
        QVERIFY(!Dialog().isVisible());
        QVERIFY(Prompts().asked.isEmpty());
    }

    // Encoder Position: seconds with their fraction, the range check of both pairs.
    void positionWindow() {
        QVERIFY(LiveIn("PositionButton", MainView::EncoderPosition));
        OpenDialog();
        QCOMPARE(Dialog().windowTitle(), QStringLiteral("Position and Velocity Plot Options"));
        QCOMPARE(Edit("displaybox").text(), QStringLiteral("4"));
        for (const char* bad : {"70.5", "0.9"}) {
            Apply(QString::fromLatin1(bad));
            QVERIFY2(Dialog().isVisible(), bad);
        }
        AutoScale().setChecked(false);
        AutoScale().click();  // checked again: the four fields go off
        QVERIFY(!Edit("Edit3").isEnabled());
        AutoScale().click();
        QVERIFY(Edit("Edit3").isEnabled());
        AutoScale().click();
        Apply(QStringLiteral("2.5"));
        QVERIFY(WaitPerformed());
        QCOMPARE(Window().CurrentSettings().positionplot, 2.5f);
        QCOMPARE(Window().Device().Store().Plot().positionWindow.load(), 2.5f);
        QVERIFY(!Window().Device().Store().Plot().position.IsManual());
    }
};

QTEST_MAIN(PlotSettingsTest)
#include "plot_settings_test.moc"
