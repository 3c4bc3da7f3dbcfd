/*
 * Holds the fonts, control positions and sizes of three window designs and applies one of them to
 * the form. DesignDataFor picks the design for a size class, and ApplyDesignData then finds the
 * controls by object name and sets their geometry and fonts. The tables are tied to the form only
 * by these names, so a control renamed in the form has to be renamed here too. Order matters when
 * applying: the general font comes first, then the design's own fonts, then those for a dense
 * screen, each overriding the one before.
 */
#include "window_designs.h"

#include <QWidget>

#include "form_fonts.h"

namespace korvalin {
namespace {

// The small design: 800 pixels wide, the command column narrower, the status blocks closer.
const ControlPlacement kSmallPlacements[] = {
    {"SetupText", {10, 4, 140, 16}},
    {"CenterIndexButton", {6, 22, 150, 28}},
    {"SetFrequencyButton", {6, 54, 150, 28}},
    {"SetInterpolationButton", {6, 86, 150, 28}},
    {"DataPlotsText", {10, 122, 140, 16}},
    {"EncoderSignalButton", {6, 140, 150, 28}},
    {"SignalStrengthButton", {6, 172, 150, 28}},
    {"PositionButton", {6, 204, 150, 28}},
    {"PlotTypeGroup", {6, 244, 150, 92}},
    {"PlotTypeItem0", {8, 20, 138, 20}},
    {"PlotTypeItem1", {8, 44, 138, 20}},
    {"PlotTypeItem2", {8, 68, 138, 20}},
    {"Logo800", {6, 350, 120, 54}},
    {"LogoText1", {8, 410, 150, 14}},
    {"LogoText2", {8, 426, 150, 14}},
    {"LogoText3", {8, 442, 150, 14}},
    {"LogoText4", {8, 458, 150, 14}},
    {"DataAcquisitionText", {176, 4, 110, 16}},
    {"AcquireButton", {168, 22, 86, 28}},
    {"StopButton", {258, 22, 86, 28}},
    {"ReviewButton", {348, 22, 86, 28}},
    {"FastButton", {438, 22, 86, 28}},
    {"TimeText", {544, 4, 80, 16}},
    {"TimeText2", {544, 24, 80, 24}},
    {"PositionText", {176, 66, 140, 16}},
    {"EncoderPositionText", {168, 86, 210, 30}},
    {"UnitsBox", {384, 90, 84, 22}},
    {"ResetPositionButton", {474, 88, 62, 26}},
    {"StatusText", {176, 130, 80, 16}},
    {"IndexText", {180, 152, 90, 16}},
    {"IndexBox", {272, 150, 150, 20}},
    {"IndexShape", {430, 151, 18, 18}},
    {"InterpolationText", {180, 176, 90, 16}},
    {"InterpolationBox", {272, 174, 150, 20}},
    {"ResolutionText", {180, 200, 90, 16}},
    {"ResolutionBox", {272, 198, 150, 20}},
    {"FrequencyText", {180, 224, 90, 16}},
    {"FrequencyBox", {272, 222, 150, 20}},
    {"AlarmsText", {176, 262, 80, 16}},
    {"YellowShape", {184, 285, 18, 18}},
    {"YellowAlarmText", {210, 286, 110, 16}},
    {"RedShape", {184, 309, 18, 18}},
    {"RedAlarmText", {210, 310, 110, 16}},
    {"OverSignalShape", {184, 333, 18, 18}},
    {"OverSignalText", {210, 334, 110, 16}},
    {"ResetAlarmsButton", {332, 282, 62, 26}},
    {"AlarmHistoryButton", {332, 314, 62, 26}},
    {"SignalLevelText", {600, 66, 110, 16}},
    {"SignalBar", {640, 100, 38, 300}},
    {"greenleft", {622, 100, 16, 165}},
    {"greenright", {680, 100, 16, 165}},
    {"darkgreenleft", {622, 265, 16, 45}},
    {"darkgreenright", {680, 265, 16, 45}},
    {"yellowleft", {622, 310, 16, 18}},
    {"yellowright", {680, 310, 16, 18}},
    {"redleft", {622, 328, 16, 65}},
    {"redright", {680, 328, 16, 65}},
    {"StrengthPointer", {698, 381, 89, 38}},
};

// Controls not named in a font table inherit the client area's font, which is 9 pixels and bold in
// this design.
const ControlFont kSmallFonts[] = {
    {"EncoderPositionText", 22, true},
};

// Applied on top of kSmallFonts, so on a dense screen the position readout goes from 22 to 18
// pixels.
const ControlFont kSmallDenseFonts[] = {
    {"EncoderPositionText", 18, true},
};

// The medium design is the form's own; only a dense screen changes its bottom axis labels,
// whose values sit closest together.
const ControlFont kMediumFonts[] = {
    {"EncoderPositionText", 32, true},
};

// Brings the five labels from the inherited 13 pixels down to 11. The position readout is not
// listed and so keeps its 32 pixels from kMediumFonts.
const ControlFont kMediumDenseFonts[] = {
    {"XValue1", 11, true}, {"XValue2", 11, true}, {"XValue3", 11, true},
    {"XValue4", 11, true}, {"XValue5", 11, true},
};

// The large design: buttons 201 x 45 in the command column and 122 x 38 in the acquisition bar,
// the signal bar stretched to 450 pixels with its strips one and a half times as tall.
const ControlPlacement kLargePlacements[] = {
    {"SetupText", {14, 8, 190, 22}},
    {"CenterIndexButton", {10, 36, 201, 45}},
    {"SetFrequencyButton", {10, 88, 201, 45}},
    {"SetInterpolationButton", {10, 140, 201, 45}},
    {"DataPlotsText", {14, 204, 190, 22}},
    {"EncoderSignalButton", {10, 232, 201, 45}},
    {"SignalStrengthButton", {10, 284, 201, 45}},
    {"PositionButton", {10, 336, 201, 45}},
    {"PlotTypeGroup", {10, 400, 201, 130}},
    {"PlotTypeItem0", {10, 30, 184, 28}},
    {"PlotTypeItem1", {10, 62, 184, 28}},
    {"PlotTypeItem2", {10, 94, 184, 28}},
    {"Logo", {10, 560, 201, 88}},
    {"LogoText1", {14, 660, 200, 22}},
    {"LogoText2", {14, 684, 200, 22}},
    {"LogoText3", {14, 708, 200, 22}},
    {"LogoText4", {14, 732, 200, 22}},
    {"DataAcquisitionText", {290, 8, 170, 22}},
    {"AcquireButton", {280, 36, 122, 38}},
    {"StopButton", {410, 36, 122, 38}},
    {"ReviewButton", {540, 36, 122, 38}},
    {"FastButton", {670, 36, 122, 38}},
    {"TimeText", {820, 8, 120, 22}},
    {"TimeText2", {820, 38, 120, 32}},
    {"PositionText", {290, 112, 240, 22}},
    {"EncoderPositionText", {280, 140, 380, 52}},
    {"UnitsBox", {670, 150, 140, 30}},
    {"ResetPositionButton", {820, 146, 100, 38}},
    {"StatusText", {290, 226, 120, 22}},
    {"IndexText", {296, 262, 150, 22}},
    {"IndexBox", {450, 260, 260, 30}},
    {"IndexShape", {720, 266, 18, 18}},
    {"InterpolationText", {296, 302, 150, 22}},
    {"InterpolationBox", {450, 300, 260, 30}},
    {"ResolutionText", {296, 342, 150, 22}},
    {"ResolutionBox", {450, 340, 260, 30}},
    {"FrequencyText", {296, 382, 150, 22}},
    {"FrequencyBox", {450, 380, 260, 30}},
    {"AlarmsText", {290, 444, 120, 22}},
    {"YellowShape", {300, 483, 18, 18}},
    {"YellowAlarmText", {330, 481, 180, 22}},
    {"RedShape", {300, 521, 18, 18}},
    {"RedAlarmText", {330, 519, 180, 22}},
    {"OverSignalShape", {300, 559, 18, 18}},
    {"OverSignalText", {330, 557, 180, 22}},
    {"ResetAlarmsButton", {540, 478, 100, 38}},
    {"AlarmHistoryButton", {540, 526, 100, 38}},
    {"SignalLevelText", {960, 112, 160, 22}},
    {"SignalBar", {1000, 150, 38, 450}},
    {"greenleft", {982, 150, 16, 248}},
    {"greenright", {1040, 150, 16, 248}},
    {"darkgreenleft", {982, 398, 16, 68}},
    {"darkgreenright", {1040, 398, 16, 68}},
    {"yellowleft", {982, 466, 16, 27}},
    {"yellowright", {1040, 466, 16, 27}},
    {"redleft", {982, 493, 16, 97}},
    {"redright", {1040, 493, 16, 97}},
    {"StrengthPointer", {1058, 581, 89, 38}},
};

// The plot choice list and the axis titles keep a smaller font than the window's, so their
// longest texts ("pre-processed sin/cos", "Vel in microinches/sec") fit their places.
const ControlFont kLargeFonts[] = {
    {"EncoderPositionText", 40, true},
    {"PlotTypeGroup", 15, true},
    {"YAxisTextTop", 15, true},
    {"YAxisTextBottom", 15, true},
};

// Lowers the position readout from 40 to 34 pixels and the axis values from the inherited 19 to
// 15. The vertical axis titles are absent because kLargeFonts has already set them to 15 and that
// still holds.
const ControlFont kLargeDenseFonts[] = {
    {"EncoderPositionText", 34, true},
    {"PlotNameText", 17, true},
    {"XAxisText", 15, true},
    {"YValue1", 15, true},
    {"YValue2", 15, true},
    {"YValue3", 15, true},
    {"YValue4", 15, true},
    {"YValue5", 15, true},
    {"YValue6", 15, true},
    {"YValue7", 15, true},
    {"YValue8", 15, true},
    {"YValue9", 15, true},
    {"YValue10", 15, true},
    {"XValue1", 15, true},
    {"XValue2", 15, true},
    {"XValue3", 15, true},
    {"XValue4", 15, true},
    {"XValue5", 15, true},
};

// The colored strips beside the signal bar must join without gaps: from the top at 100, heights
// 165, 45, 18 and 65 put the next strips at 265, 310 and 328 and the end at 393. The pointer, 38
// high at 381, has its middle at 400, the bar's lower end. Moving or stretching the bar means
// recomputing all of these.
const WindowDesignData kSmallDesign{
    .mainFontPixels = 9,
    .normalButtonPixels = 12,
    .highlightButtonPixels = 15,
    .fonts = kSmallFonts,
    .denseScreenFonts = kSmallDenseFonts,
    .placements = kSmallPlacements,
    .plotArea = kSmallPlotArea,
    .clientHeight = 520,
    .smallLogo = true,
};

// With no placements, applying this design leaves every control's geometry as it stands.
const WindowDesignData kMediumDesign{
    .mainFontPixels = 13,
    .normalButtonPixels = 12,
    .highlightButtonPixels = 15,
    .fonts = kMediumFonts,
    .denseScreenFonts = kMediumDenseFonts,
    .placements = {},
    .plotArea = kMediumPlotArea,
    .clientHeight = 660,
    .smallLogo = false,
};

// The same chain of strips starts at 150 here: 248, 68, 27 and 97 lead to 398, 466, 493 and an end
// at 590. The pointer at 581 again has its middle on the bar's lower end, 150 + 450 = 600.
const WindowDesignData kLargeDesign{
    .mainFontPixels = 19,
    .normalButtonPixels = 17,
    .highlightButtonPixels = 20,
    .fonts = kLargeFonts,
    .denseScreenFonts = kLargeDenseFonts,
    .placements = kLargePlacements,
    .plotArea = kLargePlotArea,
    .clientHeight = 780,
    .smallLogo = false,
};

// Searches all levels below clientArea, so controls nested in a group are found too. The result is
// null when no child has both this name and type T.
template <typename T>
T* Child(QWidget& clientArea, const char* name) {
    return clientArea.findChild<T*>(QString::fromLatin1(name));
}

void SetFonts(QWidget& clientArea, std::span<const ControlFont> fonts) {
    for (const ControlFont& font : fonts) {
        // A name the form lacks is skipped silently, so a misspelled table entry shows up only as
        // a control with the wrong font.
        if (auto* control = Child<QWidget>(clientArea, font.name)) {
            control->setFont(PixelFont(font.pixels, font.bold));
        }
    }
}

}  // namespace

// The returned reference is to a constant of this file and stays valid while the program runs.
const WindowDesignData& DesignDataFor(SizeClass sizeClass) {
    switch (sizeClass) {
        case SizeClass::Small:
            return kSmallDesign;
        case SizeClass::Large:
            return kLargeDesign;
        // Medium leaves the switch and takes the final return, which also catches a value outside
        // the enum. Having no default label lets compilers warn when a new size class is not
        // handled.
        case SizeClass::Medium:
            break;
    }
    return kMediumDesign;
}

// plotArea and clientHeight are not used here; placing the plot and sizing the window from them is
// left to other code.
void ApplyDesignData(QWidget& clientArea, const WindowDesignData& design, bool denseScreen) {
    // Set on the parent so that children without a font of their own inherit it.
    clientArea.setFont(PixelFont(design.mainFontPixels, true));
    for (const ControlPlacement& placement : design.placements) {
        if (auto* control = Child<QWidget>(clientArea, placement.name)) {
            // Qt counts the position from the control's own parent, so an entry for a control
            // inside a group is relative to that group, not to clientArea.
            control->setGeometry(placement.rect);
        }
    }
    SetFonts(clientArea, design.fonts);
    // Has to follow the normal fonts: both tables can name the same control, and the later setting
    // wins.
    if (denseScreen) {
        SetFonts(clientArea, design.denseScreenFonts);
    }
    // Unlike the table entries, these two buttons and the two logos below must exist under
    // clientArea, since the lookups are used without a null test. The first button needs its own
    // font to escape the inherited bold.
    Child<QWidget>(clientArea, "BitBtn1")->setFont(PixelFont(design.normalButtonPixels, false));
    Child<QWidget>(clientArea, "BitBtn2")->setFont(PixelFont(design.highlightButtonPixels, true));
    // Exactly one of the two logos is made visible. The small table places only Logo800 and the
    // large one only Logo, so the flag has to agree with the table.
    Child<QWidget>(clientArea, "Logo")->setVisible(!design.smallLogo);
    Child<QWidget>(clientArea, "Logo800")->setVisible(design.smallLogo);
}

}  // namespace korvalin
