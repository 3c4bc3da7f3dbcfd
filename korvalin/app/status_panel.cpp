/*
 * Keeps the alarm history, which starting a new one and clearing it both empty in the same way,
 * and the signal bar's geometry.
 */
#include "status_panel.h"

#include "ui_TMainForm.h"

namespace korvalin {

StatusPanel::StatusPanel(Ui::TMainForm& ui, const Settings& settings, const UnitState& units)
    : ui_(ui), settings_(settings), units_(units) {}

void StatusPanel::UpdateStatusDisplay(std::int32_t, float, std::int16_t, float, bool, bool) {}

void StatusPanel::ShowElapsedTime(float) {}

void StatusPanel::ResetAlarmLamps() {}

void StatusPanel::BeginIndexCentering() {}

void StatusPanel::NewAlarmHistory() {
    alarmHistory_.clear();
}

void StatusPanel::ClearHistory() {
    alarmHistory_.clear();
}

// Only stores the two values; nothing is moved or redrawn by this call.
void StatusPanel::SetBarGeometry(std::int32_t barHeight, std::int32_t barTop) {
    barHeight_ = barHeight;
    barTop_ = barTop;
}

}  // namespace korvalin
