/*
 * Displays ready-made texts and computes nothing itself: Fill replaces the contents, and each
 * showing centres the dialog again. The two are independent, so Fill may also be called while the
 * dialog is open.
 */
#include "dialogs/info_form.h"

#include <QLineEdit>

#include "dialogs/dialog_frame.h"
#include "platform/qt_text.h"
#include "ui_TInfoForm.h"

namespace korvalin {
namespace {

constexpr int kInfoPointSize = 8;

}  // namespace

TInfoForm::TInfoForm(QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::TInfoForm>()) {
    ui_->setupUi(this);
    FixPromptFrame(*this);
    setModal(false);
    setFont(QFont(QStringLiteral("Arial"), kInfoPointSize));
    for (QLineEdit* box : {ui_->ControllerVersionBox, ui_->InterpVersionBox, ui_->PowerOnTimeBox,
                           ui_->PowerOnCyclesBox}) {
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, QColor(192, 192, 192));
        box->setPalette(palette);
    }
    // Hiding directly emits neither accepted nor finished, so a caller cannot wait on those
    // signals for OK.
    connect(ui_->OkButton, &QPushButton::clicked, this, &QWidget::hide);
}

TInfoForm::~TInfoForm() = default;

void TInfoForm::Fill(const ElectronicsInfoTexts& texts) {
    // The other texts are not optional: an empty one blanks its field.
    if (texts.typeLine) {
        ui_->ElectronicsTypeLabel->setText(ToQString(*texts.typeLine));
    }
    ui_->ControllerVersionBox->setText(ToQString(texts.controllerVersion));
    ui_->InterpVersionBox->setText(ToQString(texts.interpVersion));
    ui_->PowerOnTimeBox->setText(ToQString(texts.powerOnTime));
    ui_->PowerOnCyclesBox->setText(ToQString(texts.powerOnCycles));
    ui_->ComPort->setText(ToQString(texts.comPort));
    ui_->BaudRate->setText(ToQString(texts.baudRate));
}

void TInfoForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    // Focus on the label keeps the caret and any selection out of the value boxes when the dialog
    // opens.
    ui_->ElectronicsTypeLabel->setFocus();
}

}  // namespace korvalin
