#pragma once
// The Status and Setup view as the status thread updates it: position and time texts, the alarm
// lamps, the index lamp and text, the signal level bands and pointer, and the alarm history.
// The rules live in the core (StepStatusDisplay); this only applies their result to the
// window's controls. It also gives the bar, its side strips and the pointer their pictures.

#include <QColor>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/settings/units.h"
#include "core/views/status/status_display.h"
#include "core/views/status/status_view_model.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

class StatusPanel final : public StatusDisplay {
  public:
    // The settings and units are the window's own, read at every sample.
    StatusPanel(Ui::TMainForm& ui, const Settings& settings, const UnitState& units);

    void UpdateStatusDisplay(std::int32_t position, float magnitude, std::int16_t status,
                             float elapsed, bool replaying, bool averageReady) override;
    // TimeText2: one decimal.
    void ShowElapsedTime(float seconds) override;

    // The three alarm lamps back to grey; the run counters stay.
    void ResetAlarmLamps();
    // The Center Index command: the index display starts over as a centering.
    void BeginIndexCentering();
    // Every search starts a new, empty history.
    void NewAlarmHistory();
    // Clear History: an empty list, all run counters zero, the lamps grey.
    void ClearHistory();
    // Newest first.
    const std::vector<std::string>& AlarmHistory() const { return alarmHistory_; }

    // The bar as the layout placed it: its height and the pointer's top at zero signal.
    void SetBarGeometry(std::int32_t barHeight, std::int32_t barTop);
    std::int32_t BarHeight() const { return barHeight_; }
    std::int32_t BarTop() const { return barTop_; }

    const StatusDisplayState& State() const { return state_; }

    // The colour of a lamp that is off: the system's grey text colour, as the lamps start.
    static QColor LampOffColour();

  private:
    void ApplyView(const StatusView& view);
    void ShowSignalLevel(const SignalLevelView& level);
    void ApplyFrequencyButton(FrequencyButtonChange change);

    Ui::TMainForm& ui_;
    const Settings& settings_;
    const UnitState& units_;
    StatusDisplayState state_;
    std::vector<std::string> alarmHistory_;
    std::int32_t barHeight_ = 300;
    std::int32_t barTop_ = 0;
};

}  // namespace korvalin
