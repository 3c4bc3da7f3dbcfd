/*
 * Carries the decided control states onto the form's widgets and menu actions. A compile-time
 * table pairs each DeviceControl with a function that finds its target in a given form. Show walks
 * the table and compares the decided enabled, visible and caption values with those kept from
 * earlier calls. A value that has to be written goes to Qt and is recorded in the same step, which
 * is what the next call compares against.
 */
#include "main_window/device_control_widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <cstddef>
#include <iterator>

#include "platform/qt_text.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

using Form = Ui::TMainForm;

// A control is a widget or a menu's action.
struct Target {
    // The functions below fill exactly one of the two pointers. The writers test action first and
    // otherwise use widget without a null check, so a Target with neither must not reach them.
    QWidget* widget = nullptr;
    QAction* action = nullptr;
};

using TargetOf = Target (*)(Form&);

// The member pointer is a template argument, so each control gets its own plain function, whose
// address can stand in a constexpr table before any form exists.
template <auto Member>
Target OfWidget(Form& ui) {
    return {ui.*Member, nullptr};
}

template <auto Member>
Target OfItem(Form& ui) {
    return {nullptr, ui.*Member};
}

// A submenu is enabled or hidden through the action that represents it in its parent menu, not
// through the QMenu popup itself.
template <auto Member>
Target OfMenu(Form& ui) {
    return {nullptr, (ui.*Member)->menuAction()};
}

struct ControlRow {
    DeviceControl control;
    TargetOf target;
};

// In the order of DeviceControl.
constexpr ControlRow kRows[] = {
    {DeviceControl::CenterIndexButton, OfWidget<&Form::CenterIndexButton>},
    {DeviceControl::SetInterpolationButton, OfWidget<&Form::SetInterpolationButton>},
    {DeviceControl::SetFrequencyButton, OfWidget<&Form::SetFrequencyButton>},
    {DeviceControl::EncoderSignalButton, OfWidget<&Form::EncoderSignalButton>},
    {DeviceControl::SignalStrengthButton, OfWidget<&Form::SignalStrengthButton>},
    {DeviceControl::PositionButton, OfWidget<&Form::PositionButton>},
    {DeviceControl::AcquireButton, OfWidget<&Form::AcquireButton>},
    {DeviceControl::StopButton, OfWidget<&Form::StopButton>},
    {DeviceControl::ReviewButton, OfWidget<&Form::ReviewButton>},
    {DeviceControl::FastButton, OfWidget<&Form::FastButton>},
    {DeviceControl::ResetAlarmsButton, OfWidget<&Form::ResetAlarmsButton>},
    {DeviceControl::AlarmHistoryButton, OfWidget<&Form::AlarmHistoryButton>},
    {DeviceControl::ResetPositionButton, OfWidget<&Form::ResetPositionButton>},
    {DeviceControl::FrequencyText, OfWidget<&Form::FrequencyText>},
    {DeviceControl::PlotTypeGroup, OfWidget<&Form::PlotTypeGroup>},
    {DeviceControl::Savedata1, OfMenu<&Form::Savedata1>},
    {DeviceControl::Mainwindow1, OfItem<&Form::Mainwindow1>},
    {DeviceControl::Lissajous1, OfItem<&Form::Lissajous1>},
    {DeviceControl::SignalMonitor1, OfItem<&Form::SignalMonitor1>},
    {DeviceControl::EncoderPositionPlot1, OfItem<&Form::EncoderPositionPlot1>},
    {DeviceControl::Engineering1, OfItem<&Form::Engineering1>},
    {DeviceControl::Resetalarms1, OfItem<&Form::Resetalarms1>},
    {DeviceControl::Korvalinversion1, OfItem<&Form::Korvalinversion1>},
    {DeviceControl::Interpolation1, OfItem<&Form::Interpolation1>},
    {DeviceControl::Bandwidth1, OfItem<&Form::Bandwidth1>},
    {DeviceControl::Encoder1, OfItem<&Form::Encoder1>},
    {DeviceControl::EngineeringDisplay1, OfItem<&Form::EngineeringDisplay1>},
    {DeviceControl::AdaptiveGainandOffset1, OfItem<&Form::AdaptiveGainandOffset1>},
    {DeviceControl::ResetDataBuffers1, OfMenu<&Form::ResetDataBuffers1>},
    {DeviceControl::LocateIndex1, OfItem<&Form::LocateIndex1>},
    {DeviceControl::ResetPosition1, OfItem<&Form::ResetPosition1>},
    {DeviceControl::Zeroposition1, OfItem<&Form::Zeroposition1>},
    {DeviceControl::SoftwareSystemReset1, OfItem<&Form::SoftwareSystemReset1>},
};

// With the first two rows swapped, i = 0 would meet SetInterpolationButton and give false. The
// loop alone would accept a table whose last rows are missing, hence the comparison of the size.
constexpr bool RowsInControlOrder() {
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        if (kRows[i].control != static_cast<DeviceControl>(i)) {
            return false;
        }
    }
    return std::size(kRows) == kDeviceControlCount;
}
static_assert(RowsInControlOrder(), "one row for each DeviceControl, in its order");

void EnableTarget(Target target, bool on) {
    if (target.action != nullptr) {
        target.action->setEnabled(on);
    } else {
        target.widget->setEnabled(on);
    }
}

void ShowTarget(Target target, bool on) {
    if (target.action != nullptr) {
        target.action->setVisible(on);
    } else {
        target.widget->setVisible(on);
    }
}

// A widget that is neither a button nor a label gets no text.
void CaptionTarget(Target target, std::string_view caption) {
    const QString text = ToQString(caption);
    if (target.action != nullptr) {
        target.action->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(target.widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(target.widget)) {
        label->setText(text);
    }
}

// A decided value is written when it differs from the last one written, or with every write.
template <typename T, typename Write>
void WriteDecided(const std::optional<T>& decided, std::optional<T>& written, ControlWrites writes,
                  Write write) {
    // An empty decided value writes nothing in either mode and leaves the record alone. An empty
    // record differs from any decided value, so the first decision gets through. With true
    // recorded and true decided, Changed skips the write and All repeats it.
    if (decided && (writes == ControlWrites::All || decided != written)) {
        write(*decided);
        written = decided;
    }
}

}  // namespace

void DeviceControlWidgets::Show(const DeviceControlStates& states, ControlWrites writes) {
    for (const ControlRow& row : kRows) {
        const Target target = row.target(ui_);
        const ControlState& decided = states[row.control];
        ControlState& written = written_[row.control];
        // The three parts are compared and recorded separately, so a new caption does not rewrite
        // an enabled state set elsewhere in the meantime.
        WriteDecided(decided.enabled, written.enabled, writes,
                     [&](bool on) { EnableTarget(target, on); });
        WriteDecided(decided.visible, written.visible, writes,
                     [&](bool on) { ShowTarget(target, on); });
        WriteDecided(decided.caption, written.caption, writes,
                     [&](std::string_view caption) { CaptionTarget(target, caption); });
    }
}

}  // namespace korvalin
