#pragma once
// The figures a set-up engineer reads off the encoder signal plot by eye, from an ellipse fitted
// to the pre-processed points on screen: the offsets of the two signals in percent of full
// scale (512 A/D units, the plot's 100 %), the amplitude ratio of the sine (Y) to the cosine (X)
// signal, and the phase error in degrees. A perfect encoder gives 0 %, 0 %, 1 and 0.

#include <optional>
#include <span>
#include <string>

#include "core/views/encoder_signal/signal_plot_display.h"

namespace korvalin {

struct SignalQuality {
    double offsetXPercent = 0.0;
    double offsetYPercent = 0.0;
    double amplitudeRatio = 0.0;
    double phaseErrorDegrees = 0.0;
    // How far the points lie off the fitted ellipse (EllipseFit::departure).
    double departure = 0.0;
};

// Nothing when the points fit no ellipse (too few, all equal, on one line).
std::optional<SignalQuality> SignalQualityOf(std::span<const SignalPoint> points);

// The one line under the plot, e.g.
// "X offset 1.2 %   Y offset -0.8 %   Y/X amplitude 1.013   Phase error 0.4°"; empty without
// figures.
std::string SignalQualityText(const std::optional<SignalQuality>& quality);

}  // namespace korvalin
