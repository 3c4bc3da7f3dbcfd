/*
 * Shows the program's texts and logo in a dialog set up as non-modal. Fill can be repeated to
 * replace the texts, and OK only hides the dialog, so the same object serves the next show.
 */
#include "dialogs/about_box_form.h"

#include <QPixmap>

#include "dialogs/dialog_frame.h"
#include "platform/qt_text.h"
#include "ui_TAboutBoxForm.h"

namespace korvalin {

TAboutBoxForm::TAboutBoxForm(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TAboutBoxForm>()) {
    ui_->setupUi(this);
    FixDialogFrame(*this);
    setModal(false);
    const QPixmap logo(QStringLiteral(":/pictures/logo.jpg"));
    // A logo that fails to load leaves the label as the form made it. A loaded one keeps its
    // proportions: 200 by 100 in a 64 by 64 label becomes 64 by 32.
    if (!logo.isNull()) {
        ui_->ProgramIcon->setPixmap(
            logo.scaled(ui_->ProgramIcon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    connect(ui_->OKButton, &QPushButton::clicked, this, &QWidget::hide);
}

TAboutBoxForm::~TAboutBoxForm() = default;

void TAboutBoxForm::Fill(const AboutTexts& texts) {
    ui_->ProductName->setText(ToQString(texts.productName));
    ui_->Version->setText(ToQString(texts.version));
    ui_->Comments->setText(ToQString(texts.comments));
    ui_->Label1->setText(ToQString(texts.legalCopyright));
    ui_->Label2->setText(ToQString(texts.webAddress));
    ui_->TheDllVersion->setText(ToQString(texts.dllVersion));
}

void TAboutBoxForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    ui_->OKButton->setFocus();
}

}  // namespace korvalin
