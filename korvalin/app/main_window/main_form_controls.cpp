/*
 * Keeps one constant table that pairs controls of the main form with role bits and, for the text
 * colour role, a colour. Row turns a member pointer into an entry whose control is a function, so
 * the table holds no widget and is read against whichever form the caller passes in.
 * ControlsWithRole filters the table for one form, and MouseFollowingButtons narrows that result
 * to button pointers.
 */
#include "main_window/main_form_controls.h"

#include <QAbstractButton>
#include <type_traits>
#include <utility>

#include "ui_TMainForm.h"

namespace korvalin {
namespace {

using Form = Ui::TMainForm;

// A row of the table; a control that follows the mouse has to be a button.
template <auto Member, unsigned Roles>
ControlRoles Row(QColor textColour = {}) {
    using Widget =
        std::remove_pointer_t<std::remove_cvref_t<decltype(std::declval<Form&>().*Member)>>;
    // Tests the single bit, so a row with both roles (1 | 2 = 3) is checked too. The cast in
    // MouseFollowingButtons relies on this check.
    static_assert((Roles & kFollowsMouse) == 0 || std::is_base_of_v<QAbstractButton, Widget>,
                  "only a button follows the mouse");
    return {Control<Member>, Roles, textColour};
}

const ControlRoles kControlRoles[] = {
    Row<&Form::CenterIndexButton, kFollowsMouse>(),
    Row<&Form::SetInterpolationButton, kFollowsMouse>(),
    Row<&Form::SetFrequencyButton, kFollowsMouse>(),
    Row<&Form::EncoderSignalButton, kFollowsMouse>(),
    Row<&Form::SignalStrengthButton, kFollowsMouse>(),
    Row<&Form::PositionButton, kFollowsMouse>(),
    Row<&Form::AcquireButton, kFollowsMouse>(),
    Row<&Form::StopButton, kFollowsMouse>(),
    Row<&Form::ReviewButton, kFollowsMouse>(),
    Row<&Form::FastButton, kFollowsMouse>(),
    Row<&Form::ResetAlarmsButton, kFollowsMouse>(),
    Row<&Form::AlarmHistoryButton, kFollowsMouse>(),
    Row<&Form::ResetPositionButton, kFollowsMouse>(),
    Row<&Form::YAxisTextTop, kOwnTextColour>(QColor(0, 255, 0)),
    Row<&Form::YAxisTextBottom, kOwnTextColour>(QColor(255, 0, 0)),
    Row<&Form::LogoText1, kOwnTextColour>(QColor(255, 0, 0)),
    Row<&Form::LogoText2, kOwnTextColour>(QColor(255, 0, 0)),
    Row<&Form::LogoText3, kOwnTextColour>(QColor(255, 0, 0)),
};

}  // namespace

std::span<const ControlRoles> MainFormControlRoles() {
    return kControlRoles;
}

std::vector<QWidget*> ControlsWithRole(const Ui::TMainForm& ui, ControlRole role) {
    std::vector<QWidget*> controls;
    for (const ControlRoles& row : kControlRoles) {
        // A bit test rather than equality: a control with several roles is found under each of
        // them. The result keeps the table's order.
        if ((row.roles & role) != 0) {
            controls.push_back(row.control(ui));
        }
    }
    return controls;
}

std::vector<QAbstractButton*> MouseFollowingButtons(const Ui::TMainForm& ui) {
    std::vector<QAbstractButton*> buttons;
    for (QWidget* control : ControlsWithRole(ui, kFollowsMouse)) {
        // Only buttons get the role (checked where the table is written).
        buttons.push_back(static_cast<QAbstractButton*>(control));
    }
    return buttons;
}

}  // namespace korvalin
