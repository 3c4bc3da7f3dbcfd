#pragma once
// The decided states of the device controls on the main form's widgets. A state is written when
// the decision changes it, so a state that an operation set for its own duration stays until a
// rule decides otherwise: Set Frequency held off while the index centres, or the review buttons
// a loaded file offers in demonstration mode. A mode change writes every decided state again.

#include "core/dispatch/device_control_state.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

enum class ControlWrites : bool {
    Changed,  // what differs from the last written state
    All,      // every decided state
};

class DeviceControlWidgets {
  public:
    explicit DeviceControlWidgets(Ui::TMainForm& ui) : ui_(ui) {}

    void Show(const DeviceControlStates& states, ControlWrites writes);

  private:
    Ui::TMainForm& ui_;
    // What each control was last given; empty where nothing has been written yet.
    DeviceControlStates written_;
};

}  // namespace korvalin
