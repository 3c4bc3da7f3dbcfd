/*
 * Lets the user choose between an automatic port search and one named device. SetUp stores the
 * current choice and must come before showing, because showEvent fills the controls from it and
 * lists the devices afresh. Picking in the list writes the path box, and typing there clears the
 * list's selection; the box alone decides the device. On OK, accept checks the choice and emits
 * Chosen, unless an outside map has made the dialog read-only.
 */
#include "dialogs/serial_port_form.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "dialogs/dialog_frame.h"
#include "platform/form_fonts.h"
#include "platform/qt_text.h"
#include "prompts/user_prompts.h"
#include "ui_TSerialPortForm.h"

namespace korvalin {
namespace {

// Arial 8 points, as the units dialog.
constexpr int kPortFormFontPixels = 11;

QString OutsideMapNote(const std::string& map) {
    return QStringLiteral(
               "BVCMDS_PORTS is set (%1): it names the ports the search goes through, and the "
               "choice here is not used while it is set.")
        .arg(QString::fromStdString(map));
}

}  // namespace

TSerialPortForm::TSerialPortForm(UserPrompts& prompts, DeviceLister listDevices, QWidget* owner)
    : QDialog(owner),
      ui_(std::make_unique<Ui::TSerialPortForm>()),
      prompts_(prompts),
      listDevices_(std::move(listDevices)) {
    ui_->setupUi(this);
    setFont(PixelFont(kPortFormFontPixels, false));
    FixPromptFrame(*this);
    // Nothing else may use the window meanwhile: the search it asks for waits for the OK.
    setWindowModality(Qt::ApplicationModal);
    ui_->OKBtn->setDefault(true);
    // Remembered before SetUp can move the button, so that OK can return here when Cancel is
    // visible again.
    okPlace_ = ui_->OKBtn->pos();
    ui_->PathLabel->setBuddy(ui_->PathBox);

    connect(ui_->AutomaticButton, &QRadioButton::clicked, this, &TSerialPortForm::ModeClick);
    connect(ui_->ChosenButton, &QRadioButton::clicked, this, &TSerialPortForm::ModeClick);
    connect(ui_->PortList, &QListWidget::itemClicked, this, &TSerialPortForm::DeviceClick);
    // Arrow keys send no itemClicked, and clicking the row that is already current sends no row
    // change, so both signals are connected. The focus test ignores row changes made while the
    // user is elsewhere.
    connect(ui_->PortList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && ui_->PortList->hasFocus()) {
            DeviceClick();  // chosen with the arrow keys
        }
    });
    // textEdited reports typing only. With textChanged, the setText in DeviceClick would clear the
    // row just picked.
    connect(ui_->PathBox, &QLineEdit::textEdited, this, &TSerialPortForm::PathEdited);
    connect(ui_->OKBtn, &QPushButton::clicked, this, &TSerialPortForm::accept);
    connect(ui_->CancelBtn, &QPushButton::clicked, this, &TSerialPortForm::reject);
}

TSerialPortForm::~TSerialPortForm() = default;

void TSerialPortForm::SetUp(const PortChoice& current, const std::optional<std::string>& outsideMap,
                            const std::string& note) {
    current_ = current;
    readOnly_ = outsideMap.has_value();
    note_ = note;
    ui_->SearchGroup->setEnabled(!readOnly_);
    // Alone, OK takes Cancel's place at the right edge.
    ui_->CancelBtn->setVisible(!readOnly_);
    ui_->OKBtn->move(readOnly_ ? ui_->CancelBtn->pos() : okPlace_);
    ui_->NoteLabel->setText(readOnly_ ? OutsideMapNote(*outsideMap) : ToQString(note));
}

void TSerialPortForm::showEvent(QShowEvent* event) {
    // Listed at each showing, so an adapter plugged in since the last one appears. Without a
    // lister the list is simply empty.
    devices_ = listDevices_ ? listDevices_() : std::vector<SerialDevice>();
    FillDeviceList(current_.device);
    ui_->AutomaticButton->setChecked(current_.Automatic());
    ui_->ChosenButton->setChecked(!current_.Automatic());
    ui_->PathBox->setText(QString::fromStdString(current_.device));
    // setChecked sends no clicked signal, so the list and the path box are enabled or disabled by
    // this call.
    ModeClick();
    // A note given to SetUp takes precedence, and so does the text about the outside map.
    if (!readOnly_ && note_.empty() && devices_.empty()) {
        ui_->NoteLabel->setText(QStringLiteral(
            "No serial devices were found on this computer. Connect the adapter, or type the "
            "path of the device."));
    }
    CentreOnScreen(*this);
    QDialog::showEvent(event);
    (readOnly_              ? static_cast<QWidget*>(ui_->OKBtn)
     : current_.Automatic() ? static_cast<QWidget*>(ui_->AutomaticButton)
                            : static_cast<QWidget*>(ui_->ChosenButton))
        ->setFocus();
}

void TSerialPortForm::FillDeviceList(const std::string& chosen) {
    // Keeps setCurrentItem from reaching DeviceClick, which would replace the stored path in the
    // box with the device's name.
    const QSignalBlocker quiet(ui_->PortList);
    ui_->PortList->clear();
    for (const SerialDevice& device : devices_) {
        auto* item =
            new QListWidgetItem(QString::fromStdString(SerialDeviceText(device)), ui_->PortList);
        item->setToolTip(QString::fromStdString(device.path));
        // The stored choice may be either the name or the full path. If several devices match, the
        // last one becomes current.
        if (!chosen.empty() && (device.Name() == chosen || device.path == chosen)) {
            ui_->PortList->setCurrentItem(item);
        }
    }
}

void TSerialPortForm::ModeClick() {
    const bool chosen = ui_->ChosenButton->isChecked();
    ui_->PortList->setEnabled(chosen);
    ui_->PathLabel->setEnabled(chosen);
    ui_->PathBox->setEnabled(chosen);
}

void TSerialPortForm::DeviceClick() {
    const int row = ui_->PortList->currentRow();
    // Rows and devices_ share one order, so FillDeviceList must add exactly one item per device.
    if (row < 0 || static_cast<std::size_t>(row) >= devices_.size()) {
        return;
    }
    ui_->PathBox->setText(QString::fromStdString(devices_[static_cast<std::size_t>(row)].Name()));
}

void TSerialPortForm::PathEdited() {
    // A typed path is no longer the device picked in the list.
    const QSignalBlocker quiet(ui_->PortList);
    ui_->PortList->setCurrentRow(-1);
}

// An empty device stands for the automatic search. A path of blanks trims to the same empty value,
// so the result alone does not show which button was checked.
PortChoice TSerialPortForm::Choice() const {
    if (readOnly_) {
        return current_;
    }
    if (ui_->AutomaticButton->isChecked()) {
        return {};
    }
    return {ui_->PathBox->text().trimmed().toStdString()};
}

void TSerialPortForm::accept() {
    if (readOnly_) {
        QDialog::accept();
        return;
    }
    const PortChoice choice = Choice();
    // The button is tested as well because an empty path under ChosenButton looks automatic; this
    // way it still goes to ChosenDeviceProblem instead of passing as a search.
    if (!choice.Automatic() || ui_->ChosenButton->isChecked()) {
        if (const std::optional<std::string> problem = ChosenDeviceProblem(choice.device)) {
            const PromptOwner owner(prompts_, *this);
            prompts_.Error(ToQString(*problem));
            ui_->PathBox->setFocus();
            return;
        }
    }
    // The dialog closes before Chosen is emitted, so whatever the receiver starts does not run
    // under an open modal dialog.
    QDialog::accept();
    emit Chosen(choice);
}

}  // namespace korvalin
