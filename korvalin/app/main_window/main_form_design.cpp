// The window's design for the screen it starts on: size class, window state and width, the
// controls' places and fonts, the signal bar, the logos, the hover highlighting and the painted
// decorations.

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <utility>

#include "core/electronics/electronics_type.h"
#include "main_window/acquisition_glyphs.h"
#include "main_window/button_hover.h"
#include "main_window/main_form.h"
#include "main_window/main_form_controls.h"
#include "main_window/window_decorations.h"
#include "main_window/window_designs.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

// Pictures count as dense above this; layouts are drawn for it.
constexpr int kDesignPixelsPerInch = 96;
// The scale words are larger on screens at least this wide.
constexpr int kWideScreen = 1280;
constexpr int kNarrowWordPixels = 13;
constexpr int kWideWordPixels = 25;

void ShowLogo(QLabel& label, const QPixmap& logo) {
    label.setScaledContents(false);
    label.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (!logo.isNull()) {
        label.setPixmap(logo.scaled(label.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

// Flat buttons with the glyph beside the caption, half as high as the button of the design.
void ShowAcquisitionGlyphs(Ui::TMainForm& ui) {
    const std::pair<QToolButton*, AcquisitionAction> buttons[] = {
        {ui.AcquireButton, AcquisitionAction::Acquire},
        {ui.StopButton, AcquisitionAction::Stop},
        {ui.ReviewButton, AcquisitionAction::Back},
        {ui.FastButton, AcquisitionAction::View},
    };
    for (const auto& [button, action] : buttons) {
        const int side = button->height() / 2;
        button->setIcon(AcquisitionGlyph(action));
        button->setIconSize(QSize(side, side));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
    }
}

}  // namespace

ScreenInfo ScreenInfo::Primary() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    return {screen->size(), static_cast<int>(screen->logicalDotsPerInch())};
}

void TMainForm::ApplyWindowDesign(const ScreenInfo& screen) {
    design_ = ChooseWindowDesign(screen.size.width(), screen.size.height());
    const WindowDesignData& designData = DesignDataFor(design_.sizeClass);
    ApplyDesignData(*ui_, designData, screen.pixelsPerInch > kDesignPixelsPerInch);

    if (design_.maximised) {
        // The screen's size too, for a desktop without a window manager to maximise it.
        resize(screen.size);
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        const int menuHeight = ui_->MainMenu1->sizeHint().height();
        resize(design_.width, std::min(screen.size.height(), designData.clientHeight + menuHeight));
    }

    ShowAcquisitionGlyphs(*ui_);

    const QPixmap logo(QStringLiteral(":/pictures/logo.jpg"));
    ShowLogo(*ui_->Logo, logo);
    ShowLogo(*ui_->Logo800, logo);

    new ButtonHover(MouseFollowingButtons(*ui_), *ui_->BitBtn1, *ui_->BitBtn2, this);

    const int wordPixels = screen.size.width() >= kWideScreen ? kWideWordPixels : kNarrowWordPixels;
    new WindowDecorations(
        *ui_,
        [this] {
            // The engineering view keeps the layout of the view it came from.
            const MainView view = instrument_.Dispatch().LayoutOnScreen();
            return DecorationState{view == MainView::StatusAndSetup,
                                   IsIndexModeModel(instrument_.ElectronicsType())};
        },
        wordPixels, this);
}

std::int32_t TMainForm::BarHeight() const {
    return BarHeightFor(design_.sizeClass);
}

}  // namespace korvalin
