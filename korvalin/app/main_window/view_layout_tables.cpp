/*
 * Keeps one constant layout for each plot view and hands out the one a view asks for by reference.
 * A caller takes the layout from PlotViewLayoutOf, passes the stored choice through
 * ValidPlotChoice and uses the result as the index into the layout's choices. The tables copy the
 * colours and label lists above them, so those have to stay defined first.
 */
#include "main_window/view_layout_tables.h"

#include <algorithm>

namespace korvalin {
namespace {

const QColor kWhite(255, 255, 255);
const QColor kLime(0, 255, 0);
const QColor kRed(255, 0, 0);

// One list serves both axes of the sin/cos plot, because zero is in the middle and full scale at
// either end. The signs are not written, so reversing the list would change nothing.
const std::array<QString, 5> kPercentBothWays = {"100%", "50%", "0%", "50%", "100%"};
const std::array<QString, 5> kUnitRangeDown = {"1.00", "0.75", "0.50", "0.25", "0"};

const PlotViewLayout kEncoderSignal{
    .plotName = " Encoder Signal Graph",
    .choices = {{{"pre-processed sin/cos in percent", true, false},
                 {"processed sin/cos in percent", true, false},
                 {"pre-processed and processed sin/cos in percent", true, false}}},
    .choiceCaption = "Signals to Display",
    .choiceItems = {"pre-processed sin/cos", "processed sin/cos", "both"},
    .xAxisTitle = XAxisTitle::None,
    .yAxisTitles = false,
    .leftLabels = kPercentBothWays,
    .secondLabels = {},
    .bottomLabels = kPercentBothWays,
    .leftColour = kWhite,
    .secondColour = kWhite,
    .bottomLabelsWhenStopped = false,
};

// Repeated for all three entries below, so a valid choice index gives the same description and
// axes whichever it is.
const AxisChoice kStrengthChoice{"encoder signal strength  vs.  position", true, false};

const PlotViewLayout kSignalStrength{
    .plotName = " Encoder Signal Strength Graph",
    .choices = {{kStrengthChoice, kStrengthChoice, kStrengthChoice}},
    .choiceCaption = {},
    .choiceItems = {},
    .xAxisTitle = XAxisTitle::Position,
    .yAxisTitles = false,
    .leftLabels = {"100%", "75%", "50%", "25%", "0%"},
    .secondLabels = {},
    .bottomLabels = {"0", "0.25", "0.50", "0.75", "1.00"},
    .leftColour = kWhite,
    .secondColour = kWhite,
    .bottomLabelsWhenStopped = false,
};

const PlotViewLayout kEncoderPosition{
    .plotName = " Encoder Position Graph",
    .choices = {{{"position  vs.  time", true, false},
                 {"velocity  vs.  time", false, true},
                 {"position and velocity  vs.  time", true, true}}},
    .choiceCaption = "Plots to Display",
    .choiceItems = {"position", "velocity", "both"},
    .xAxisTitle = XAxisTitle::Time,
    .yAxisTitles = true,
    .leftLabels = kUnitRangeDown,
    .secondLabels = kUnitRangeDown,
    .bottomLabels = {"0", "0.2", "0.5", "0.7", "1.0"},
    .leftColour = kLime,
    .secondColour = kRed,
    .bottomLabelsWhenStopped = true,
};

}  // namespace

// The two views without a plot get the encoder signal layout, and so does a value outside the
// enumeration, so the reference is valid for whatever comes in.
const PlotViewLayout& PlotViewLayoutOf(MainView view) {
    switch (view) {
        case MainView::SignalStrength:
            return kSignalStrength;
        case MainView::EncoderPosition:
            return kEncoderPosition;
        case MainView::EncoderSignal:
        case MainView::StatusAndSetup:
        case MainView::Engineering:
            break;
    }
    return kEncoderSignal;
}

// Values below the range become 0 and values above it 2: -1 gives 0, 7 gives 2, and 1 stays 1.
int ValidPlotChoice(std::int32_t choice) {
    return std::clamp(choice, 0, kPlotChoices - 1);
}

}  // namespace korvalin
