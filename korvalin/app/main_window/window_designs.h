#pragma once
// The three designs of the main window. The form holds the medium design; the small and large
// ones move and resize the same controls and give them their fonts. What a design sets here
// stays for the window's life: the views only show, hide and caption the controls.

#include <QRect>
#include <span>

#include "core/settings/window_design.h"
#include "main_window/main_form_controls.h"
#include "plots/view_plot_area.h"

namespace korvalin {

struct ControlPlacement {
    ControlOf control;
    QRect rect;
};

struct ControlFont {
    ControlOf control;
    int pixels;
    bool bold;
};

struct WindowDesignData {
    // The window's own font, which every control without one of its own takes.
    int mainFontPixels;
    // The command buttons' fonts: BitBtn1 normal, BitBtn2 highlighted.
    int normalButtonPixels;
    int highlightButtonPixels;
    std::span<const ControlFont> fonts;
    // On screens of more than 96 pixels per inch, where the same pixels look smaller, the
    // fonts that would crowd their places get smaller ones instead.
    std::span<const ControlFont> denseScreenFonts;
    std::span<const ControlPlacement> placements;
    PlotAreaDesign plotArea;
    // What the client area needs: the window is never made smaller than this when it opens in
    // a normal state.
    int clientHeight;
    // Logo800 instead of Logo.
    bool smallLogo;
};

const WindowDesignData& DesignDataFor(SizeClass sizeClass);

// Moves, resizes and sets the fonts of the form's controls, BitBtn1 and BitBtn2 among them.
void ApplyDesignData(Ui::TMainForm& ui, const WindowDesignData& design, bool denseScreen);

}  // namespace korvalin
