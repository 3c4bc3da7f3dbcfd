#pragma once
// The main form's controls as the code names them: member pointers into Ui::TMainForm, so that a
// control renamed in the form breaks the build instead of being skipped by a lookup by name.
// Also the one table of the controls that play a role beyond their own command.
//
// The form's object names whose captions differ from them (names as the form has always had):
//   ReviewButton "Back", FastButton "View"      the acquisition bar's review commands
//   DataAcquisitionText "Data Processing"       PositionButton "Encoder Position"
//   ResetPositionButton, ResetAlarmsButton "Reset"; AlarmHistoryButton "History"
//   SetFrequencyButton, FrequencyText           "Set Index Mode"/"Index Mode" on index-mode models
//   PlotTypeGroup, PlotTypeItem0..2             the plot views' choice list and its entries
//   LogoText1..4                                the four lines of text under the logo
//   Logo, Logo800                               the logo of the medium/large and the small design
//   BitBtn1, BitBtn2                            never shown: they hold the buttons' two fonts
//   IndexShape, YellowShape, RedShape, OverSignalShape   the index and alarm lamps
//   greenleft .. redright, StrengthPointer      the strips beside SignalBar, and its pointer
//   YValue1..5, YValue6..10, XValue1..5         value labels: left, second and bottom axis
// Menu items:
//   Mainwindow1 "Status and Setup", Lissajous1 "Encoder Signal Plot",
//   SignalMonitor1 "Signal Strength Plot", EncoderPositionPlot1, Engineering1 (the views)
//   Savedata1 "Save" with StatusandSetup1, EncoderSignal1, SignalStrengthData1,
//     PositionandVelocityData1 (the four data sets)
//   ResetDataBuffers1 "Clear Data Buffers" with SetupandStatus1, EncoderSignal2,
//     SignalStrength1, EncoderPositionandVelocity1, All1 "All Buffers"
//   Resetalarms1 "Alarm History Log...", Korvalinversion1 "Korvalin Electronics Info...",
//   Bandwidth1 "Output Frequency...", Encoder1 "Units...",
//   EngineeringDisplay1 "Engineering Display Setup...", LocateIndex1 "Center Index",
//   Zeroposition1 "Zero Hardware Position Counter"

#include <QColor>
#include <span>
#include <vector>

class QAbstractButton;
class QWidget;

namespace Ui {
class TMainForm;
}

namespace korvalin {

// One control of the form, whatever its class.
using ControlOf = QWidget* (*)(const Ui::TMainForm&);

template <auto Member>
QWidget* Control(const Ui::TMainForm& ui) {
    return ui.*Member;
}

enum ControlRole : unsigned {
    kFollowsMouse = 1u << 0,   // a command button whose font grows while the mouse is on it
    kOwnTextColour = 1u << 1,  // its text keeps a colour of its own on the black window
};

struct ControlRoles {
    ControlOf control;
    unsigned roles;
    QColor textColour;  // with kOwnTextColour
};

// Every control with a role, once.
std::span<const ControlRoles> MainFormControlRoles();

std::vector<QWidget*> ControlsWithRole(const Ui::TMainForm& ui, ControlRole role);
// The kFollowsMouse controls, which are all buttons.
std::vector<QAbstractButton*> MouseFollowingButtons(const Ui::TMainForm& ui);

}  // namespace korvalin
