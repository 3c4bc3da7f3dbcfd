#pragma once
// What each plot view writes into its plot area when it is laid out: the plot's name, its
// description for each entry of the choice list, the choice list itself, which axis titles and
// value labels show, and the value labels the view starts with before its plot writes real ones.

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

#include "core/views/main_view.h"

namespace korvalin {

// The entries of PlotTypeGroup, and the descriptions that follow the choice.
inline constexpr int kPlotChoices = 3;

// The horizontal axis title: none, the position in the unit text, or the time in the time units.
enum class XAxisTitle { None, Position, Time };

// What one entry of the choice list shows: the two vertical axis titles and their value labels
// (YValue1 to YValue5 on the left axis, YValue6 to YValue10 on the second).
struct AxisChoice {
    QString description;
    bool leftAxis;
    bool secondAxis;
};

struct PlotViewLayout {
    QString plotName;
    // By the view's choice (signalsShown or plotsShown); all three alike without a choice list.
    std::array<AxisChoice, kPlotChoices> choices;
    // Empty: the view has no choice list and PlotTypeGroup is hidden.
    QString choiceCaption;
    std::array<QString, kPlotChoices> choiceItems;
    XAxisTitle xAxisTitle;
    // The vertical axis titles carry the unit text; only the position view has them.
    bool yAxisTitles;
    // Initial value labels, top to bottom and left to right.
    std::array<QString, 5> leftLabels;
    std::array<QString, 5> secondLabels;
    std::array<QString, 5> bottomLabels;
    QColor leftColour;
    QColor secondColour;
    // The time axis labels are left alone while the view shows live data: its plot writes them.
    bool bottomLabelsWhenStopped;
};

// For EncoderSignal, SignalStrength and EncoderPosition.
const PlotViewLayout& PlotViewLayoutOf(MainView view);

// A choice read from the settings file may be anything; the layout uses the nearest valid one.
int ValidPlotChoice(std::int32_t choice);

}  // namespace korvalin
