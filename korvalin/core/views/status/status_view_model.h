#pragma once
// What the Status and Setup view shows for one status sample, worked out without widgets: the
// window keeps a StatusDisplayState, hands each sample to StepStatusDisplay and applies the
// returned StatusView to its controls. Nothing here touches a control, so every rule can be
// tested with plain values.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/units.h"
#include "core/time/local_date_time.h"
#include "core/views/status/alarm_entry.h"

namespace korvalin {

// The main window's run counters and index state machine.
struct StatusDisplayState {
    std::int32_t redRun = 0;         // consecutive samples in red alarm
    std::int32_t yellowRun = 0;      // consecutive samples in yellow alarm
    std::int32_t greenRun = 0;       // consecutive samples without alarm
    std::int32_t overSignalRun = 0;  // consecutive averaged samples above the over-signal level
    std::int32_t indexCounter = 0;   // blink phase while centering; settle count after it
    bool centeringIndex = false;
    bool indexSettled = true;
    bool atIndex = false;  // latched: the sensor was last reported over the index mark

    bool operator==(const StatusDisplayState&) const = default;
};

// One sample as the status thread hands it over.
struct StatusSample {
    std::int32_t position = 0;  // counts relative to the zero
    float magnitude = 0.0f;     // mean of the last four magnitudes; only when averageReady
    std::int16_t status = 0;    // the electronics' status word
    float elapsed = 0.0f;       // the data set's time accumulator, seconds
    bool replaying = false;     // replays update the display but add no history entry
    bool averageReady = false;
};

// What the window contributes: unit state, bar geometry, the units box and the time of day.
struct StatusDisplayContext {
    UnitState units;
    std::int32_t positionDecimals = 0;
    std::int32_t barHeight = 300;  // pixels
    std::int32_t barTop = 0;       // top of the bar minus half the pointer's height
    std::string_view unitsText = "counts";
    std::string_view thousandsSeparator = ",";
    LocalDateTime now;  // read only when an entry is made
};

enum class IndexLamp { Lime, Grey };
enum class FrequencyButtonChange { None, Enable, Disable };
enum class SignalBand { Optimal, Good, Marginal, Poor };

// The level bar, set on averaged samples only.
struct SignalLevelView {
    std::optional<SignalBand> band;  // the one pair to show; none above the over-signal level
    std::int32_t pointerTop = 0;     // new top of the pointer
};

// The changes to apply to the window for one sample. Alarm lamps are only ever switched on here;
// the Reset and Clear History buttons switch them off.
struct StatusView {
    std::string positionText;
    std::string timeText;
    bool redLampOn = false;
    bool yellowLampOn = false;
    bool overSignalLampOn = false;
    std::optional<IndexLamp> indexLamp;         // unchanged when empty
    std::optional<std::string_view> indexText;  // unchanged when empty
    FrequencyButtonChange frequencyButton = FrequencyButtonChange::None;
    std::optional<SignalLevelView> signalLevel;  // unchanged when empty
    std::optional<AlarmKind> alarm;              // an entry was made ...
    std::string alarmEntry;                      // ... with this text, to go first in the list
};

struct StatusStep {
    StatusDisplayState state;
    StatusView view;
};

inline constexpr std::string_view kCenteringIndexText = " centering index...";
inline constexpr std::string_view kIndexCenteredText = " index centered";
inline constexpr std::string_view kAtIndexText = " at index";
inline constexpr std::string_view kNotAtIndexText = " not at index";

// Magnitudes above this light the over-signal lamp; it is also the top of the bar.
inline constexpr float kOverSignalLevel = 512.0f;
// Samples without index bits after which a centering counts as done.
inline constexpr std::int32_t kIndexSettleSamples = 16;

// The whole update for one sample: position and time texts, lamps and run counters, the index
// state, the level bar when the average is ready, and at most one alarm history entry.
StatusStep StepStatusDisplay(const StatusDisplayState& state, const StatusSample& sample,
                             const StatusDisplayContext& context);

// The Center Index command: the index display starts over as a centering. Returns the change
// to the Set Frequency button, which stays disabled until the centering ends.
FrequencyButtonChange BeginIndexCentering(StatusDisplayState& state);

// The index part of StepStatusDisplay alone, for a caller that shows nothing (korvalinctl's
// check): steps `state` by one status word and is true on the word for which the window shows
// kIndexCenteredText, the end of a centering that the electronics report done.
bool StepIndexCentering(StatusDisplayState& state, std::int16_t status);

// Clear History: the next sample of any state starts a new run and is logged again.
void ClearAlarmRuns(StatusDisplayState& state);

// The band for an averaged magnitude; none above the over-signal level.
std::optional<SignalBand> BandFor(float magnitude);

// The magnitude a band lies above (230, 154, 123, 0); each band includes its upper edge, the
// next band's floor, and Optimal reaches up to kOverSignalLevel.
float BandFloor(SignalBand band);

// "optimal", "good", "marginal", "poor"; "over signal" for none.
std::string_view SignalBandName(std::optional<SignalBand> band);

// Top of the pointer for an averaged magnitude: zero at the bottom of the bar, 512 or more at
// the top.
std::int32_t PointerTop(float magnitude, std::int32_t barHeight, std::int32_t barTop);

}  // namespace korvalin
