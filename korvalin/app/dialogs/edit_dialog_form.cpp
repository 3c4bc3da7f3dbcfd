/*
 * Moves an InputPrompt into the widgets and gives the typed line back through Text. SetUp comes
 * before the dialog is shown; the text is not checked here, and OK and Cancel only set the
 * dialog's result.
 */
#include "dialogs/edit_dialog_form.h"

#include <QStringList>
#include <QTextDocument>

#include "dialogs/dialog_frame.h"
#include "platform/qt_text.h"
#include "ui_TEditDialogForm.h"

namespace korvalin {

TEditDialogForm::TEditDialogForm(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TEditDialogForm>()) {
    ui_->setupUi(this);
    FixPromptFrame(*this);
    // The memo's lines use its whole width, as the form's design does.
    ui_->Warning->document()->setDocumentMargin(0);
    ui_->Warning->setPlainText(
        QStringLiteral("Warning:  Changing the interpolation level while operating \n"
                       " in closed loop control is not recommended."));
    ui_->Warning->setAlignment(Qt::AlignCenter);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here, where the Ui class is complete, because the unique_ptr has to delete it.
TEditDialogForm::~TEditDialogForm() = default;

void TEditDialogForm::SetUp(const InputPrompt& prompt) {
    setWindowTitle(ToQString(prompt.caption));
    ui_->EditBox->setText(ToQString(prompt.text));
    ui_->Information->setText(ToQString(prompt.information));
    ui_->Information->setVisible(true);
    QStringList lines;
    for (const std::string& line : prompt.warning) {
        lines << ToQString(line);
    }
    // Replaces the warning set in the constructor; an empty list leaves the memo blank.
    ui_->Warning->setPlainText(lines.join(QLatin1Char('\n')));
    // Alignment belongs to each paragraph: set it again for the new ones.
    ui_->Warning->selectAll();
    ui_->Warning->setAlignment(Qt::AlignCenter);
    // Drops the selection made for the alignment, which would otherwise stay highlighted.
    ui_->Warning->moveCursor(QTextCursor::Start);
}

QString TEditDialogForm::Text() const {
    return ui_->EditBox->text();
}

void TEditDialogForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    ui_->EditBox->setFocus();
    // The text offered is selected, so typing replaces it at once.
    ui_->EditBox->selectAll();
}

}  // namespace korvalin
