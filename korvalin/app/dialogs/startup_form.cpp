/*
 * Builds a fixed-size window that stays on top and has a title but no close button; callers fill
 * its one label and then call ShowNow.
 */
#include "dialogs/startup_form.h"

#include "dialogs/dialog_frame.h"
#include "platform/form_fonts.h"
#include "ui_TStartup.h"

namespace korvalin {

TStartup::TStartup(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowStaysOnTopHint),
      ui_(std::make_unique<Ui::TStartup>()) {
    ui_->setupUi(this);
    // Must follow setupUi, so that the size frozen here is the one it left.
    setFixedSize(size());
    setFont(PixelFont(12, false));
    ui_->Label1->setFont(PixelFont(12, false));
}

TStartup::~TStartup() = default;

void TStartup::SetText(const QString& text) {
    ui_->Label1->setText(text);
}

QString TStartup::Text() const {
    return ui_->Label1->text();
}

void TStartup::ShowNow() {
    CentreOnScreen(*this);
    show();
    raise();
    repaint();
}

}  // namespace korvalin
