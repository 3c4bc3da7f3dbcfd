// The device controls' decided states on a bare copy of the main form: every kind of control
// takes them, a state set by an operation stays until the decision changes, a mode change
// writes everything again, and what no rule decides is left alone.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "main_window/device_control_widgets.h"
#include "ui_TMainForm.h"

using namespace korvalin;

namespace {

struct BareForm {
    QMainWindow window;
    Ui::TMainForm ui;
    DeviceControlWidgets controls{ui};

    BareForm() { ui.setupUi(&window); }
};

// Live in the status view, as the window starts: the view commands on, one caption each.
DeviceControlStates StatusView() {
    DeviceControlStates states;
    states[DeviceControl::FastButton].enabled = true;
    states[DeviceControl::SetFrequencyButton].enabled = true;
    states[DeviceControl::SetFrequencyButton].caption = "Set Frequency";
    states[DeviceControl::Bandwidth1].caption = "Output &Frequency...";
    states[DeviceControl::FrequencyText].caption = "Frequency";
    states[DeviceControl::SetInterpolationButton].visible = true;
    states[DeviceControl::Savedata1].enabled = true;
    return states;
}

}  // namespace

class DeviceControlWidgetsTest : public QObject {
    Q_OBJECT

  private slots:
    void everyKindOfControlTakesItsState() {
        BareForm form;
        DeviceControlStates states = StatusView();
        states[DeviceControl::SetFrequencyButton].caption = "Set Index Mode";
        states[DeviceControl::Bandwidth1].caption = "Set Index Mode...";
        states[DeviceControl::Bandwidth1].enabled = false;
        states[DeviceControl::FrequencyText].caption = "Index Mode";
        states[DeviceControl::SetInterpolationButton].visible = false;
        states[DeviceControl::Savedata1].enabled = false;
        states[DeviceControl::PlotTypeGroup].enabled = false;

        form.controls.Show(states, ControlWrites::Changed);

        QCOMPARE(form.ui.SetFrequencyButton->text(), QStringLiteral("Set Index Mode"));
        QCOMPARE(form.ui.Bandwidth1->text(), QStringLiteral("Set Index Mode..."));
        QVERIFY(!form.ui.Bandwidth1->isEnabled());
        QCOMPARE(form.ui.FrequencyText->text(), QStringLiteral("Index Mode"));
        QVERIFY(form.ui.SetInterpolationButton->isHidden());
        QVERIFY(!form.ui.Savedata1->menuAction()->isEnabled());
        QVERIFY(!form.ui.PlotTypeGroup->isEnabled());
    }

    // Set Frequency held off while the index centres, View offered by a loaded file: the
    // operation's state stays through writes that decide nothing new for the control, and goes
    // once the decision changes.
    void anOperationsStateStaysUntilTheDecisionChanges() {
        BareForm form;
        DeviceControlStates states = StatusView();
        states[DeviceControl::FastButton].enabled = false;
        form.controls.Show(states, ControlWrites::Changed);
        form.ui.SetFrequencyButton->setEnabled(false);
        form.ui.FastButton->setEnabled(true);

        states[DeviceControl::SetFrequencyButton].caption = "Back To Main";
        form.controls.Show(states, ControlWrites::Changed);
        QVERIFY(!form.ui.SetFrequencyButton->isEnabled());
        QVERIFY(form.ui.FastButton->isEnabled());
        QCOMPARE(form.ui.SetFrequencyButton->text(), QStringLiteral("Back To Main"));

        states[DeviceControl::SetFrequencyButton].enabled = false;
        states[DeviceControl::FastButton].enabled = true;
        form.controls.Show(states, ControlWrites::Changed);
        states[DeviceControl::SetFrequencyButton].enabled = true;
        states[DeviceControl::FastButton].enabled = false;
        form.controls.Show(states, ControlWrites::Changed);
        QVERIFY(form.ui.SetFrequencyButton->isEnabled());
        QVERIFY(!form.ui.FastButton->isEnabled());
    }

    void aModeChangeWritesEverythingAgain() {
        BareForm form;
        const DeviceControlStates states = StatusView();
        form.controls.Show(states, ControlWrites::Changed);
        form.ui.SetFrequencyButton->setEnabled(false);
        form.ui.SetFrequencyButton->setText(QStringLiteral("Back To Main"));

        form.controls.Show(states, ControlWrites::All);

        QVERIFY(form.ui.SetFrequencyButton->isEnabled());
        QCOMPARE(form.ui.SetFrequencyButton->text(), QStringLiteral("Set Frequency"));
    }

    // Before the first search no register tells whether Reset Position may be on: the button
    // keeps what it has, also through a write of everything.
    void whatNoRuleDecidesIsLeftAlone() {
        BareForm form;
        DeviceControlStates states = StatusView();
        states[DeviceControl::ResetPositionButton].enabled = false;
        form.controls.Show(states, ControlWrites::Changed);
        form.ui.ResetPositionButton->setEnabled(true);
        form.ui.Bandwidth1->setText(QStringLiteral("Set Index Mode..."));

        states[DeviceControl::ResetPositionButton].enabled.reset();
        states[DeviceControl::Bandwidth1].caption.reset();
        form.controls.Show(states, ControlWrites::All);

        QVERIFY(form.ui.ResetPositionButton->isEnabled());
        QCOMPARE(form.ui.Bandwidth1->text(), QStringLiteral("Set Index Mode..."));
    }
};

QTEST_MAIN(DeviceControlWidgetsTest)
#include "device_control_widgets_test.moc"
