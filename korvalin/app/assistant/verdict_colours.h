#pragma once
// The colours the assistant marks bands and verdicts with: the status display's band colours,
// green, yellow and red for Pass, Marginal and Fail; and a verdict label in its colour.

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <optional>

#include "platform/qt_text.h"

#include "core/assistant/verdict.h"
#include "core/views/status/status_view_model.h"

namespace korvalin {

// None: above the over-signal level.
inline QColor BandColour(std::optional<SignalBand> band) {
    if (!band) {
        return {255, 255, 255};
    }
    switch (*band) {
        case SignalBand::Optimal:
            return {0, 255, 0};
        case SignalBand::Good:
            return {0, 160, 0};
        case SignalBand::Marginal:
            return {255, 255, 0};
        case SignalBand::Poor:
            return {255, 0, 0};
    }
    return {255, 0, 0};
}

// Dark enough to read on the pages' light ground.
inline QColor VerdictColour(Verdict verdict) {
    switch (verdict) {
        case Verdict::Pass:
            return {0x1B, 0x7F, 0x2A};
        case Verdict::Marginal:
            return {0xB3, 0x6B, 0x00};
        case Verdict::Fail:
            break;
    }
    return {0xC0, 0x1C, 0x1C};
}

// "Pass", "Marginal" or "Fail" in the verdict's colour; an empty label without one.
inline void ShowVerdict(QLabel& label, std::optional<Verdict> verdict) {
    if (!verdict) {
        label.clear();
        return;
    }
    label.setText(ToQString(VerdictText(*verdict)));
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, VerdictColour(*verdict));
    label.setPalette(palette);
}

}  // namespace korvalin
