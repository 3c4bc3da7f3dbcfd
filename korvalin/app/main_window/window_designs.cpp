/*
 * Turns a size class into a set of fonts, positions and logo choice and applies it to the form's
 * controls. DesignDataFor picks one of three constant designs, whose spans point into the tables
 * here, and ApplyDesignData writes that design to the form. The tables name controls by form
 * member, so they hold no widget pointers and are resolved only against the form passed in.
 * Controls that a table leaves out keep what the form gave them. A dense screen gets a second font
 * list on top of the first, not in place of it.
 */
#include "main_window/window_designs.h"

#include <QWidget>

#include "platform/form_fonts.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

using Form = Ui::TMainForm;

// The small design: 800 pixels wide, the command column narrower, the status blocks closer.
const ControlPlacement kSmallPlacements[] = {
    {Control<&Form::SetupText>, {10, 4, 140, 16}},
    {Control<&Form::CenterIndexButton>, {6, 22, 150, 28}},
    {Control<&Form::SetFrequencyButton>, {6, 54, 150, 28}},
    {Control<&Form::SetInterpolationButton>, {6, 86, 150, 28}},
    {Control<&Form::DataPlotsText>, {10, 122, 140, 16}},
    {Control<&Form::EncoderSignalButton>, {6, 140, 150, 28}},
    {Control<&Form::SignalStrengthButton>, {6, 172, 150, 28}},
    {Control<&Form::PositionButton>, {6, 204, 150, 28}},
    {Control<&Form::PlotTypeGroup>, {6, 244, 150, 92}},
    {Control<&Form::PlotTypeItem0>, {8, 20, 138, 20}},
    {Control<&Form::PlotTypeItem1>, {8, 44, 138, 20}},
    {Control<&Form::PlotTypeItem2>, {8, 68, 138, 20}},
    {Control<&Form::Logo800>, {6, 350, 120, 54}},
    {Control<&Form::LogoText1>, {8, 410, 150, 14}},
    {Control<&Form::LogoText2>, {8, 426, 150, 14}},
    {Control<&Form::LogoText3>, {8, 442, 150, 14}},
    {Control<&Form::LogoText4>, {8, 458, 150, 14}},
    {Control<&Form::DataAcquisitionText>, {176, 4, 110, 16}},
    {Control<&Form::AcquireButton>, {168, 22, 86, 28}},
    {Control<&Form::StopButton>, {258, 22, 86, 28}},
    {Control<&Form::ReviewButton>, {348, 22, 86, 28}},
    {Control<&Form::FastButton>, {438, 22, 86, 28}},
    {Control<&Form::TimeText>, {544, 4, 80, 16}},
    {Control<&Form::TimeText2>, {544, 24, 80, 24}},
    {Control<&Form::PositionText>, {176, 66, 140, 16}},
    {Control<&Form::EncoderPositionText>, {168, 86, 210, 30}},
    {Control<&Form::UnitsBox>, {384, 90, 84, 22}},
    {Control<&Form::ResetPositionButton>, {474, 88, 62, 26}},
    {Control<&Form::StatusText>, {176, 130, 80, 16}},
    {Control<&Form::IndexText>, {180, 152, 90, 16}},
    {Control<&Form::IndexBox>, {272, 150, 150, 20}},
    {Control<&Form::IndexShape>, {430, 151, 18, 18}},
    {Control<&Form::InterpolationText>, {180, 176, 90, 16}},
    {Control<&Form::InterpolationBox>, {272, 174, 150, 20}},
    {Control<&Form::ResolutionText>, {180, 200, 90, 16}},
    {Control<&Form::ResolutionBox>, {272, 198, 150, 20}},
    {Control<&Form::FrequencyText>, {180, 224, 90, 16}},
    {Control<&Form::FrequencyBox>, {272, 222, 150, 20}},
    {Control<&Form::AlarmsText>, {176, 262, 80, 16}},
    {Control<&Form::YellowShape>, {184, 285, 18, 18}},
    {Control<&Form::YellowAlarmText>, {210, 286, 110, 16}},
    {Control<&Form::RedShape>, {184, 309, 18, 18}},
    {Control<&Form::RedAlarmText>, {210, 310, 110, 16}},
    {Control<&Form::OverSignalShape>, {184, 333, 18, 18}},
    {Control<&Form::OverSignalText>, {210, 334, 110, 16}},
    {Control<&Form::ResetAlarmsButton>, {332, 282, 62, 26}},
    {Control<&Form::AlarmHistoryButton>, {332, 314, 62, 26}},
    {Control<&Form::SignalLevelText>, {600, 66, 110, 16}},
    {Control<&Form::SignalBar>, {640, 100, 38, 300}},
    {Control<&Form::greenleft>, {622, 100, 16, 165}},
    {Control<&Form::greenright>, {680, 100, 16, 165}},
    {Control<&Form::darkgreenleft>, {622, 265, 16, 45}},
    {Control<&Form::darkgreenright>, {680, 265, 16, 45}},
    {Control<&Form::yellowleft>, {622, 310, 16, 18}},
    {Control<&Form::yellowright>, {680, 310, 16, 18}},
    {Control<&Form::redleft>, {622, 328, 16, 65}},
    {Control<&Form::redright>, {680, 328, 16, 65}},
    {Control<&Form::StrengthPointer>, {698, 381, 89, 38}},
};

// The position readout is the one control of this design with a size far from the main font's 9
// pixels; its place is 30 pixels high.
const ControlFont kSmallFonts[] = {
    {Control<&Form::EncoderPositionText>, 22, true},
};

// Set after kSmallFonts, so the readout ends at 18 pixels instead of 22 on a dense screen.
const ControlFont kSmallDenseFonts[] = {
    {Control<&Form::EncoderPositionText>, 18, true},
};

// The medium design is the form's own; only a dense screen changes its bottom axis labels,
// whose values sit closest together.
const ControlFont kMediumFonts[] = {
    {Control<&Form::EncoderPositionText>, 32, true},
};

// The position readout is missing here on purpose of the two-step order: it keeps the 32 pixels of
// kMediumFonts on a dense screen too. The five labels go to 11, two below the main font.
const ControlFont kMediumDenseFonts[] = {
    {Control<&Form::XValue1>, 11, true}, {Control<&Form::XValue2>, 11, true},
    {Control<&Form::XValue3>, 11, true}, {Control<&Form::XValue4>, 11, true},
    {Control<&Form::XValue5>, 11, true},
};

// The large design: buttons 201 x 45 in the command column and 122 x 38 in the acquisition bar,
// the signal bar stretched to 450 pixels with its strips one and a half times as tall.
const ControlPlacement kLargePlacements[] = {
    {Control<&Form::SetupText>, {14, 8, 190, 22}},
    {Control<&Form::CenterIndexButton>, {10, 36, 201, 45}},
    {Control<&Form::SetFrequencyButton>, {10, 88, 201, 45}},
    {Control<&Form::SetInterpolationButton>, {10, 140, 201, 45}},
    {Control<&Form::DataPlotsText>, {14, 204, 190, 22}},
    {Control<&Form::EncoderSignalButton>, {10, 232, 201, 45}},
    {Control<&Form::SignalStrengthButton>, {10, 284, 201, 45}},
    {Control<&Form::PositionButton>, {10, 336, 201, 45}},
    {Control<&Form::PlotTypeGroup>, {10, 400, 201, 130}},
    {Control<&Form::PlotTypeItem0>, {10, 30, 184, 28}},
    {Control<&Form::PlotTypeItem1>, {10, 62, 184, 28}},
    {Control<&Form::PlotTypeItem2>, {10, 94, 184, 28}},
    {Control<&Form::Logo>, {10, 560, 201, 88}},
    {Control<&Form::LogoText1>, {14, 660, 200, 22}},
    {Control<&Form::LogoText2>, {14, 684, 200, 22}},
    {Control<&Form::LogoText3>, {14, 708, 200, 22}},
    {Control<&Form::LogoText4>, {14, 732, 200, 22}},
    {Control<&Form::DataAcquisitionText>, {290, 8, 170, 22}},
    {Control<&Form::AcquireButton>, {280, 36, 122, 38}},
    {Control<&Form::StopButton>, {410, 36, 122, 38}},
    {Control<&Form::ReviewButton>, {540, 36, 122, 38}},
    {Control<&Form::FastButton>, {670, 36, 122, 38}},
    {Control<&Form::TimeText>, {820, 8, 120, 22}},
    {Control<&Form::TimeText2>, {820, 38, 120, 32}},
    {Control<&Form::PositionText>, {290, 112, 240, 22}},
    {Control<&Form::EncoderPositionText>, {280, 140, 380, 52}},
    {Control<&Form::UnitsBox>, {670, 150, 140, 30}},
    {Control<&Form::ResetPositionButton>, {820, 146, 100, 38}},
    {Control<&Form::StatusText>, {290, 226, 120, 22}},
    {Control<&Form::IndexText>, {296, 262, 150, 22}},
    {Control<&Form::IndexBox>, {450, 260, 260, 30}},
    {Control<&Form::IndexShape>, {720, 266, 18, 18}},
    {Control<&Form::InterpolationText>, {296, 302, 150, 22}},
    {Control<&Form::InterpolationBox>, {450, 300, 260, 30}},
    {Control<&Form::ResolutionText>, {296, 342, 150, 22}},
    {Control<&Form::ResolutionBox>, {450, 340, 260, 30}},
    {Control<&Form::FrequencyText>, {296, 382, 150, 22}},
    {Control<&Form::FrequencyBox>, {450, 380, 260, 30}},
    {Control<&Form::AlarmsText>, {290, 444, 120, 22}},
    {Control<&Form::YellowShape>, {300, 483, 18, 18}},
    {Control<&Form::YellowAlarmText>, {330, 481, 180, 22}},
    {Control<&Form::RedShape>, {300, 521, 18, 18}},
    {Control<&Form::RedAlarmText>, {330, 519, 180, 22}},
    {Control<&Form::OverSignalShape>, {300, 559, 18, 18}},
    {Control<&Form::OverSignalText>, {330, 557, 180, 22}},
    {Control<&Form::ResetAlarmsButton>, {540, 478, 100, 38}},
    {Control<&Form::AlarmHistoryButton>, {540, 526, 100, 38}},
    {Control<&Form::SignalLevelText>, {960, 112, 160, 22}},
    {Control<&Form::SignalBar>, {1000, 150, 38, 450}},
    {Control<&Form::greenleft>, {982, 150, 16, 248}},
    {Control<&Form::greenright>, {1040, 150, 16, 248}},
    {Control<&Form::darkgreenleft>, {982, 398, 16, 68}},
    {Control<&Form::darkgreenright>, {1040, 398, 16, 68}},
    {Control<&Form::yellowleft>, {982, 466, 16, 27}},
    {Control<&Form::yellowright>, {1040, 466, 16, 27}},
    {Control<&Form::redleft>, {982, 493, 16, 97}},
    {Control<&Form::redright>, {1040, 493, 16, 97}},
    {Control<&Form::StrengthPointer>, {1058, 581, 89, 38}},
};

// The plot choice list and the axis titles keep a smaller font than the window's, so their
// longest texts ("pre-processed sin/cos", "Vel in microinches/sec") fit their places.
const ControlFont kLargeFonts[] = {
    {Control<&Form::EncoderPositionText>, 40, true},
    {Control<&Form::PlotTypeGroup>, 15, true},
    {Control<&Form::YAxisTextTop>, 15, true},
    {Control<&Form::YAxisTextBottom>, 15, true},
};

// Only what differs from kLargeFonts needs an entry. The readout drops from 40 to 34, while the
// choice list and the vertical axis titles are not repeated and stay at 15. The plot name and the
// axis values, which have no entry in the first list, get their smaller sizes here instead of the
// main font's 19.
const ControlFont kLargeDenseFonts[] = {
    {Control<&Form::EncoderPositionText>, 34, true},
    {Control<&Form::PlotNameText>, 17, true},
    {Control<&Form::XAxisText>, 15, true},
    {Control<&Form::YValue1>, 15, true},
    {Control<&Form::YValue2>, 15, true},
    {Control<&Form::YValue3>, 15, true},
    {Control<&Form::YValue4>, 15, true},
    {Control<&Form::YValue5>, 15, true},
    {Control<&Form::YValue6>, 15, true},
    {Control<&Form::YValue7>, 15, true},
    {Control<&Form::YValue8>, 15, true},
    {Control<&Form::YValue9>, 15, true},
    {Control<&Form::YValue10>, 15, true},
    {Control<&Form::XValue1>, 15, true},
    {Control<&Form::XValue2>, 15, true},
    {Control<&Form::XValue3>, 15, true},
    {Control<&Form::XValue4>, 15, true},
    {Control<&Form::XValue5>, 15, true},
};

// The lowest control in the small placements is the last logo line, which ends at 458 + 14 = 472,
// within the client height of 520. A control moved further down needs that height checked again.
// The pointer's place puts its middle on the bar's lower end: 381 + 19 = 400, and the bar ends at
// 100 + 300 = 400. Moving or stretching the bar means moving the pointer with it.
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

// With no placements, applying this design moves nothing and relies on the form still having its
// first geometry. Applied after the small or large design, it would change the fonts and the logo
// but leave the controls where that design put them.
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

// The strips beside the bar have to follow each other without a gap, so a change to one height
// shifts those below it. One and a half times 165, 45, 18 and 65 is rounded to 248, 68, 27 and 97,
// which gives tops of 150, 398, 466 and 493 and an end at 590. The pointer and the lamps are not
// scaled: the pointer stays 89 x 38, and its middle is again on the bar's end, 581 + 19 = 600.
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

// Works through the list in order, so the last font given to a control is the one it keeps. An
// empty list changes nothing.
void SetFonts(const Ui::TMainForm& ui, std::span<const ControlFont> fonts) {
    for (const ControlFont& font : fonts) {
        font.control(ui)->setFont(PixelFont(font.pixels, font.bold));
    }
}

}  // namespace

// Medium is also the answer for a value outside the enumeration. The designs last as long as the
// program, so callers may keep the reference.
const WindowDesignData& DesignDataFor(SizeClass sizeClass) {
    switch (sizeClass) {
        case SizeClass::Small:
            return kSmallDesign;
        case SizeClass::Large:
            return kLargeDesign;
        case SizeClass::Medium:
            break;
    }
    return kMediumDesign;
}

// Expects a form whose controls exist. It does not use the design's plot area or client height;
// those have to be read from the same design elsewhere, or the plot and the window would not match
// the controls placed here.
void ApplyDesignData(Ui::TMainForm& ui, const WindowDesignData& design, bool denseScreen) {
    // Qt passes this font down to the child controls that have none of their own, which is why the
    // font lists can be so short.
    ui.ClientArea->setFont(PixelFont(design.mainFontPixels, true));
    for (const ControlPlacement& placement : design.placements) {
        // Rectangles are relative to each control's parent. The choice items therefore count from
        // the corner of PlotTypeGroup: in the small design an item at 8, 20 in a group at 6, 244
        // appears at 14, 264.
        placement.control(ui)->setGeometry(placement.rect);
    }
    SetFonts(ui, design.fonts);
    // Has to come after the normal fonts, because both lists can name the same control and the
    // smaller size must win.
    if (denseScreen) {
        SetFonts(ui, design.denseScreenFonts);
    }
    // The design gives only the sizes; the weights are fixed here. A highlighted button thus
    // differs in both, for example 12 regular against 15 bold in the small and medium designs.
    ui.BitBtn1->setFont(PixelFont(design.normalButtonPixels, false));
    ui.BitBtn2->setFont(PixelFont(design.highlightButtonPixels, true));
    // Opposite values, so one logo is shown and the other hidden. The flag has to agree with the
    // placements: the small table places Logo800, the large one Logo.
    ui.Logo->setVisible(!design.smallLogo);
    ui.Logo800->setVisible(design.smallLogo);
}

}  // namespace korvalin
