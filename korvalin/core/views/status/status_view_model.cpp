#include "core/views/status/status_view_model.h"

#include <cmath>
#include <limits>

#include "core/views/status/readout_texts.h"

namespace korvalin {
namespace {

// Status word bits; the alarm inputs are active low.
constexpr std::uint16_t kRedClearBit = 0x0004;
constexpr std::uint16_t kYellowClearBit = 0x0008;
constexpr std::uint16_t kAtIndexBit = 0x0200;
constexpr std::uint16_t kPastIndexBit = 0x0400;
constexpr std::uint16_t kCenteringBit = 0x0800;

// The blink: lime on the first sample, unchanged on the second, grey on the third.
constexpr std::int32_t kBlinkLimeBelow = 2;
// Equal to the lime limit, so a count of 2 satisfies neither test and leaves the lamp alone.
constexpr std::int32_t kBlinkGreyAbove = 2;

// Band edges; each band includes its upper edge.
constexpr float kGoodAbove = 230.0f;
// The lower edge of Good and the upper edge of Marginal: 154 itself is still Marginal.
constexpr float kMarginalAbove = 154.0f;
constexpr float kPoorUpTo = 123.0f;

// 1 / 512: the bar spans magnitudes 0 to 512.
constexpr double kBarPerMagnitude = 0.001953125;

// Runs saturate instead of wrapping: a wrapped run would pass 1 again and log a state that has
// not changed, and signed overflow is undefined besides.
void Extend(std::int32_t& run) {
    if (run < std::numeric_limits<std::int32_t>::max()) {
        ++run;
    }
}

bool Has(std::uint16_t status, std::uint16_t bit) {
    return (status & bit) != 0;
}

void StepAlarmRuns(StatusDisplayState& s, std::uint16_t status, StatusView& view) {
    // Red is tested first, so a word with both bits clear counts as red only. With just these two
    // bits in view, 0x0008 is red, 0x0004 is yellow and 0x000C is green.
    if (!Has(status, kRedClearBit)) {
        view.redLampOn = true;
        Extend(s.redRun);
        s.yellowRun = 0;
        s.greenRun = 0;
    } else if (!Has(status, kYellowClearBit)) {
        view.yellowLampOn = true;
        Extend(s.yellowRun);
        s.redRun = 0;
        s.greenRun = 0;
    } else {
        s.yellowRun = 0;
        s.redRun = 0;
        Extend(s.greenRun);
    }
}

void EndCentering(StatusDisplayState& s, StatusView& view) {
    view.frequencyButton = FrequencyButtonChange::Enable;
    view.indexLamp = IndexLamp::Lime;
    view.indexText = kIndexCenteredText;
    // indexSettled stays false here, so the following samples count from zero towards settling and
    // the centered text is not replaced at once.
    s.centeringIndex = false;
    s.indexCounter = 0;
}

// After a centering the " index centered" text stays until this many quiet samples have passed;
// a centering the electronics never report as done ends the same way.
void CountTowardsSettling(StatusDisplayState& s, StatusView& view) {
    ++s.indexCounter;
    // The sample that completes the count sets no text or lamp; StepNoIndexBits chooses them from
    // the next sample on.
    if (s.indexCounter == kIndexSettleSamples) {
        view.frequencyButton = FrequencyButtonChange::Enable;
        s.centeringIndex = false;
        s.indexSettled = true;
        s.indexCounter = 0;
    }
}

void StepCentering(StatusDisplayState& s, StatusView& view) {
    view.frequencyButton = FrequencyButtonChange::Disable;
    s.centeringIndex = true;
    s.indexSettled = false;
    view.indexText = kCenteringIndexText;
    ++s.indexCounter;
    if (s.indexCounter < kBlinkLimeBelow) {
        view.indexLamp = IndexLamp::Lime;
    } else if (s.indexCounter > kBlinkGreyAbove) {
        view.indexLamp = IndexLamp::Grey;
        // The reset makes the blink a cycle of three samples, counted 1, 2, 3.
        s.indexCounter = 0;
    }
}

void StepAtIndex(StatusDisplayState& s, std::uint16_t status, StatusView& view) {
    s.atIndex = true;
    const bool pastIndex = Has(status, kPastIndexBit);
    // During a centering the at-index bit alone does not end it; the past-index bit must be set
    // too. Until then the view gets no new index text or lamp.
    if (s.centeringIndex) {
        if (pastIndex) {
            s.atIndex = false;
            EndCentering(s, view);
        }
        return;
    }
    view.indexText = kAtIndexText;
    view.indexLamp = IndexLamp::Lime;
    if (pastIndex) {
        s.atIndex = false;
    }
}

// Once settled and not centering, this changes only the atIndex flag, which StepNoIndexBits reads
// later.
void StepPastIndex(StatusDisplayState& s, StatusView& view) {
    s.atIndex = false;
    if (s.centeringIndex) {
        EndCentering(s, view);
    } else if (!s.indexSettled) {
        CountTowardsSettling(s, view);
    }
}

void StepNoIndexBits(StatusDisplayState& s, StatusView& view) {
    if (!s.indexSettled) {
        CountTowardsSettling(s, view);
        return;
    }
    // Without index bits the status word says nothing about the index, so the flag remembered from
    // earlier samples decides.
    view.indexText = s.atIndex ? kAtIndexText : kNotAtIndexText;
    view.indexLamp = s.atIndex ? IndexLamp::Lime : IndexLamp::Grey;
}

void StepIndex(StatusDisplayState& s, std::uint16_t status, StatusView& view) {
    // The order is a priority: while the centering bit is set, the other two index bits are not
    // looked at.
    if (Has(status, kCenteringBit)) {
        StepCentering(s, view);
    } else if (Has(status, kAtIndexBit)) {
        StepAtIndex(s, status, view);
    } else if (Has(status, kPastIndexBit)) {
        StepPastIndex(s, view);
    } else {
        StepNoIndexBits(s, view);
    }
}

void StepSignalLevel(StatusDisplayState& s, float magnitude, const StatusDisplayContext& context,
                     StatusView& view) {
    if (magnitude > kOverSignalLevel) {
        Extend(s.overSignalRun);
        // Clears the runs StepAlarmRuns has just extended, so this step must follow it. The red or
        // yellow lamp already set in the view stays on.
        s.yellowRun = 0;
        s.greenRun = 0;
        s.redRun = 0;
        view.overSignalLampOn = true;
    } else {
        s.overSignalRun = 0;
    }
    view.signalLevel = SignalLevelView{BandFor(magnitude),
                                       PointerTop(magnitude, context.barHeight, context.barTop)};
}

// The first run that has just begun names the entry; red outranks yellow, yellow the
// over-signal level, and that the return to no alarm.
std::optional<AlarmKind> AlarmToLog(const StatusDisplayState& s) {
    if (s.redRun == 1) {
        return AlarmKind::Red;
    }
    if (s.yellowRun == 1) {
        return AlarmKind::Yellow;
    }
    if (s.overSignalRun == 1) {
        return AlarmKind::OverSignal;
    }
    if (s.greenRun == 1) {
        return AlarmKind::Green;
    }
    return std::nullopt;
}

}  // namespace

std::optional<SignalBand> BandFor(float magnitude) {
    // No band stands for over signal. The limits are tested from the top down, so each later test
    // needs only its lower edge: 231 is Optimal, 230 Good and 123 Poor.
    if (magnitude > kOverSignalLevel) {
        return std::nullopt;
    }
    if (magnitude > kGoodAbove) {
        return SignalBand::Optimal;
    }
    if (magnitude > kMarginalAbove) {
        return SignalBand::Good;
    }
    if (magnitude > kPoorUpTo) {
        return SignalBand::Marginal;
    }
    return SignalBand::Poor;
}

float BandFloor(SignalBand band) {
    switch (band) {
        case SignalBand::Optimal:
            return kGoodAbove;
        case SignalBand::Good:
            return kMarginalAbove;
        case SignalBand::Marginal:
            return kPoorUpTo;
        case SignalBand::Poor:
            break;
    }
    return 0.0f;
}

std::string_view SignalBandName(std::optional<SignalBand> band) {
    if (!band) {
        return "over signal";
    }
    switch (*band) {
        case SignalBand::Optimal:
            return "optimal";
        case SignalBand::Good:
            return "good";
        case SignalBand::Marginal:
            return "marginal";
        case SignalBand::Poor:
            // Leaves the switch for the final return, which also answers for a value outside the
            // enumeration.
            break;
    }
    return "poor";
}

std::int32_t PointerTop(float magnitude, std::int32_t barHeight, std::int32_t barTop) {
    // For a bar 200 high with its top at 10, magnitude 256 gives h = 100 and a pointer at 110.
    // Magnitude 600 is limited to 200 and gives 10, the top edge; 0 gives 210, the bottom edge.
    double h = barHeight * static_cast<double>(magnitude) * kBarPerMagnitude;
    if (h > barHeight) {
        h = barHeight;
    }
    // Magnitudes are means of square roots and never negative; the lower limit, which also
    // catches a NaN, only keeps the conversion below defined.
    if (!(h > 0.0)) {
        h = 0.0;
    }
    return barTop + barHeight - static_cast<std::int32_t>(std::floor(h));
}

StatusStep StepStatusDisplay(const StatusDisplayState& state, const StatusSample& sample,
                             const StatusDisplayContext& context) {
    // Works on a copy, so the caller's state is unchanged and must be replaced by the returned one
    // before the next sample; otherwise the runs and counters would not advance.
    StatusStep step{state, {}};
    StatusDisplayState& s = step.state;
    StatusView& view = step.view;
    // Made unsigned to match the bit masks; a negative status keeps its low 16 bits.
    const auto status = static_cast<std::uint16_t>(sample.status);

    view.positionText = PositionText(sample.position, context.units, context.positionDecimals,
                                     context.thousandsSeparator);
    view.timeText = ElapsedTimeText(sample.elapsed);
    StepAlarmRuns(s, status, view);
    StepIndex(s, status, view);
    // Between averages the magnitude is only a partial sum, so the level, its lamp and its run are
    // left alone.
    if (sample.averageReady) {
        StepSignalLevel(s, sample.magnitude, context, view);
    }
    // A replay still updates the runs, but it produces no alarm entries. This comes last because
    // it needs the final runs and reuses the position text.
    if (!sample.replaying) {
        view.alarm = AlarmToLog(s);
        if (view.alarm) {
            view.alarmEntry =
                AlarmEntryText(*view.alarm, view.positionText, context.unitsText, context.now);
        }
    }
    return step;
}

// Changes the state in place, ahead of the first sample that reports the centering. The zero
// counter lets the blink start with lime. If samples without index bits follow instead,
// CountTowardsSettling ends the centering and enables the button again; the caller applies the
// returned change itself.
FrequencyButtonChange BeginIndexCentering(StatusDisplayState& state) {
    state.centeringIndex = true;
    state.indexSettled = false;
    state.indexCounter = 0;
    return FrequencyButtonChange::Disable;
}

bool StepIndexCentering(StatusDisplayState& state, std::int16_t status) {
    StatusView view;
    StepIndex(state, static_cast<std::uint16_t>(status), view);
    return view.indexText == kIndexCenteredText;
}

// With the runs at zero, a condition that still holds starts again at 1 on the next sample and can
// be logged again. The index state is not touched.
void ClearAlarmRuns(StatusDisplayState& state) {
    state.redRun = 0;
    state.yellowRun = 0;
    state.greenRun = 0;
    state.overSignalRun = 0;
}

}  // namespace korvalin
