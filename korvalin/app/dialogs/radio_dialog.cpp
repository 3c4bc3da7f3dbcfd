/*
 * Rebuilds a group of radio buttons from a prompt and reports the chosen one by its position in
 * the prompt's item list. SetUp comes before showing, since showEvent picks the focus from the
 * buttons it made; Selected can be read once the dialog has closed.
 */
#include "dialogs/radio_dialog.h"

#include <QButtonGroup>
#include <QRadioButton>

#include "dialogs/dialog_frame.h"
#include "platform/qt_text.h"
#include "ui_TRadioDialog.h"

namespace korvalin {

TRadioDialog::TRadioDialog(QWidget* owner)
    : QDialog(owner), ui_(std::make_unique<Ui::TRadioDialog>()) {
    ui_->setupUi(this);
    FixPromptFrame(*this);
    items_ = new QButtonGroup(this);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TRadioDialog::~TRadioDialog() = default;

void TRadioDialog::SetUp(const ChoicePrompt& prompt) {
    setWindowTitle(ToQString(prompt.caption));
    ui_->warning->setText(ToQString(prompt.warning));
    // buttons() returns a list of its own, so removing from the group does not disturb the loop.
    // Deleting an item also takes it out of the layout.
    for (QAbstractButton* item : items_->buttons()) {
        items_->removeButton(item);
        delete item;
    }
    for (std::size_t i = 0; i < prompt.items.size(); ++i) {
        auto* item = new QRadioButton(ToQString(prompt.items[i]), ui_->RadioGroup1);
        item->setObjectName(QStringLiteral("RadioItem%1").arg(i));
        ui_->RadioItems->addWidget(item);
        // The id is the item's index: with three items, ids run from 0 to 2, and a selected value
        // of 2 checks the last. An index outside the list finds no button and leaves nothing
        // checked.
        items_->addButton(item, static_cast<int>(i));
    }
    if (prompt.selected) {
        if (QAbstractButton* item = items_->button(*prompt.selected)) {
            item->setChecked(true);
        }
    }
}

std::optional<int> TRadioDialog::Selected() const {
    // checkedId() is -1 when nothing is checked.
    const int id = items_->checkedId();
    if (id < 0) {
        return std::nullopt;
    }
    return id;
}

void TRadioDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(*this);
    QAbstractButton* focus = items_->checkedButton();
    // With nothing selected, the first item gets the focus but stays unchecked, so Selected still
    // returns nothing.
    if (focus == nullptr && !items_->buttons().isEmpty()) {
        focus = items_->buttons().constFirst();
    }
    if (focus != nullptr) {
        focus->setFocus();
    } else {
        ui_->RadioGroup1->setFocus();
    }
}

}  // namespace korvalin
