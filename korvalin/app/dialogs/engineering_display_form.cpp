/*
 * Puts the texts of each refresh into their line edits and turns hexadecimal text typed by the
 * user into write requests. Typed text is parsed by RegisterWordOf or HexValueOf and leaves as a
 * signal; a failed parse ends in RefuseEntry and no signal. Showing and closing are signalled too,
 * so the owner can follow the window. Whether writing is on is held only in the enabled state of
 * the three write buttons.
 */
#include "dialogs/engineering_display_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "core/engineering/engineering_entries.h"
#include "platform/form_fonts.h"
#include "platform/qt_text.h"
#include "prompts/user_prompts.h"
#include "ui_TEngineeringDisplay.h"

namespace korvalin {
namespace {

constexpr int kFormFontPixels = 11;
constexpr int kTitlePixels = 15;

using BoxField = QLineEdit* Ui::TEngineeringDisplay::*;

// The boxes of the twenty values, in the order of kEngineeringItems, whose `box` names them.
constexpr std::array<BoxField, kEngineeringItemCount> kValueBoxes{
    &Ui::TEngineeringDisplay::statusbox,        &Ui::TEngineeringDisplay::versionbox,
    &Ui::TEngineeringDisplay::xadbox,           &Ui::TEngineeringDisplay::yadbox,
    &Ui::TEngineeringDisplay::vectormagbox,     &Ui::TEngineeringDisplay::anglebox,
    &Ui::TEngineeringDisplay::paramregbox,      &Ui::TEngineeringDisplay::readinterpbox,
    &Ui::TEngineeringDisplay::indexanglebox,    &Ui::TEngineeringDisplay::gainxbox,
    &Ui::TEngineeringDisplay::gainybox,         &Ui::TEngineeringDisplay::offsetxbox,
    &Ui::TEngineeringDisplay::offsetybox,       &Ui::TEngineeringDisplay::phasebox,
    &Ui::TEngineeringDisplay::mspversionbox,    &Ui::TEngineeringDisplay::powerontimebox,
    &Ui::TEngineeringDisplay::poweroncyclesbox, &Ui::TEngineeringDisplay::positionbox,
    &Ui::TEngineeringDisplay::positiveindexbox, &Ui::TEngineeringDisplay::negativeindexbox,
};

}  // namespace

TEngineeringDisplay::TEngineeringDisplay(QWidget& owner, UserPrompts& prompts)
    : QWidget(&owner, Qt::Window),
      ui_(std::make_unique<Ui::TEngineeringDisplay>()),
      owner_(owner),
      prompts_(prompts) {
    ui_->setupUi(this);
    // A box listed out of order would show another value's text without any error, so debug builds
    // compare its object name with the one in kEngineeringItems. The names exist only after
    // setupUi. Q_ASSERT does nothing in release builds, so run a debug build after changing either
    // table.
    for (std::size_t item = 0; item < kEngineeringItemCount; ++item) {
        Q_ASSERT((ui_.get()->*kValueBoxes[item])->objectName() ==
                 ToQString(kEngineeringItems[item].box));
    }
    setObjectName(QStringLiteral("EngineeringDisplay"));
    // Only the close button among the caption buttons, above the main window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(size());
    ApplyLook();
    connect(ui_->WriteRegisterButton, &QPushButton::clicked, this,
            &TEngineeringDisplay::WriteRegisterButtonClick);
    connect(ui_->WriteRegisterBox, &QLineEdit::returnPressed, this,
            &TEngineeringDisplay::WriteRegisterButtonClick);
    connect(ui_->writeinterpbutton, &QPushButton::clicked, this,
            &TEngineeringDisplay::WriteinterpbuttonClick);
    connect(ui_->writeparambutton, &QPushButton::clicked, this,
            &TEngineeringDisplay::WriteparambuttonClick);
}

// Defaulted here because the header only declares the Ui type, and unique_ptr needs the complete
// type to delete it.
TEngineeringDisplay::~TEngineeringDisplay() = default;

// The window is dark with the white title line; the two panels keep the usual face colour.
void TEngineeringDisplay::ApplyLook() {
    setFont(PixelFont(kFormFontPixels, false));
    QPalette dark = palette();
    dark.setColor(QPalette::Window, Qt::black);
    setPalette(dark);
    setAutoFillBackground(true);
    ui_->YValue9->setFont(PixelFont(kTitlePixels, true));
    QPalette title = ui_->YValue9->palette();
    title.setColor(QPalette::WindowText, Qt::white);
    ui_->YValue9->setPalette(title);
    // Set role by role: a palette taken whole would inherit the window's black.
    const QPalette standard = QApplication::palette();
    for (QWidget* panel : {ui_->Panel1, ui_->Panel2}) {
        QPalette face = panel->palette();
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            for (const QPalette::ColorRole role :
                 {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText}) {
                face.setColor(group, role, standard.color(group, role));
            }
        }
        panel->setPalette(face);
    }
    for (QWidget* heading : {ui_->Label16, ui_->Label17, ui_->Label18}) {
        heading->setFont(PixelFont(kFormFontPixels + 2, true));
    }
}

void TEngineeringDisplay::ShowEngineeringValues(const EngineeringTexts& texts) {
    // Counts calls, whether or not the window is visible. One index serves texts, kValueBoxes and
    // kEngineeringItems, so all three must keep the same order.
    ++refreshes_;
    for (std::size_t item = 0; item < kEngineeringItemCount; ++item) {
        (ui_.get()->*kValueBoxes[item])->setText(ToQString(texts[item]));
    }
}

// Switches the buttons only. The boxes stay editable, so Enter in WriteRegisterBox still reaches
// its handler, which has to look at the button itself.
void TEngineeringDisplay::SetWritesEnabled(bool on) {
    for (QPushButton* button :
         {ui_->WriteRegisterButton, ui_->writeinterpbutton, ui_->writeparambutton}) {
        button->setEnabled(on);
    }
}

void TEngineeringDisplay::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Recentred at every showing, so a place the user dragged the window to is not kept. Frame
    // geometry on both sides makes the title bars count.
    QRect frame = frameGeometry();
    frame.moveCenter(owner_.frameGeometry().center());
    move(frame.topLeft());
    emit Activated();
}

// Runs for a close but not for hide(), which sends no close event. The window is still visible
// when Closed goes out; Qt hides it after this handler returns.
void TEngineeringDisplay::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit Closed();
}

void TEngineeringDisplay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Uses close() and not hide(), so that closeEvent runs and Closed is emitted.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TEngineeringDisplay::WriteRegisterButtonClick() {
    if (!ui_->WriteRegisterButton->isEnabled()) {
        return;  // Enter in the box while writing is switched off
    }
    if (const std::optional<std::uint16_t> word = RegisterWordOf(TextOf(*ui_->WriteRegisterBox))) {
        // The unsigned 16-bit word widens without a sign: 0xFFFF goes out as 65535, not -1.
        emit WriteRegisterRequested(*word);
        return;
    }
    RefuseEntry();
}

// Needs no check of the button's state: its click is the one way in, and a disabled button sends
// none. The test is for a parsed value being present, so a parsed 0 is sent too.
void TEngineeringDisplay::WriteinterpbuttonClick() {
    if (const std::optional<std::int32_t> depth = HexValueOf(TextOf(*ui_->writeinterpbox))) {
        emit WriteInterpolationRequested(*depth);
        return;
    }
    RefuseEntry();
}

void TEngineeringDisplay::WriteparambuttonClick() {
    if (const std::optional<std::int32_t> value = HexValueOf(TextOf(*ui_->writeparambox))) {
        emit WriteStateFreqRequested(*value);
        return;
    }
    RefuseEntry();
}

// Over this window, which stays on top: a box under it would block the window unseen.
void TEngineeringDisplay::RefuseEntry() {
    // Has to be a named local: a temporary would be destroyed before Error runs.
    const PromptOwner owner(prompts_, *this);
    prompts_.Error(ToQString(kInvalidRegisterData));
}

}  // namespace korvalin
