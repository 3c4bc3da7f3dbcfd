/*
 * Edits the encoder type, unit and grating held in the shared Settings. Each show loads the
 * widgets from the settings, and the selections stay in the widgets until ApplyClick writes them
 * back and calls handlers_.applied. Added gratings enter settings_ at once and are counted in
 * addedGratings_, so that reject can take them off again. RemoveAllClick also acts at once, and
 * reject does not bring those gratings back. A change of type goes through EncoderTypeClick, which
 * refills the units and decides which fields can be used.
 */
#include "dialogs/encoder_setup_form.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <algorithm>

#include "core/settings/encoder_setup_rules.h"
#include "core/settings/settings_file.h"
#include "core/settings/units.h"
#include "core/text/number_format.h"
#include "core/text/number_parse.h"
#include "dialogs/dialog_frame.h"
#include "platform/form_fonts.h"
#include "platform/qt_text.h"
#include "prompts/user_prompts.h"
#include "ui_TEncoderSetupForm.h"

namespace korvalin {
namespace {

// Arial 8 points.
constexpr int kSetupFontPixels = 11;
// The unit items inside their group, one under the other.
constexpr int kUnitLeft = 12;
constexpr int kUnitTop = 24;
constexpr int kUnitStep = 27;
constexpr int kUnitWidth = 176;
constexpr int kUnitHeight = 22;
constexpr int kMostUnits = 6;

std::string Text(const QString& text) {
    return text.toStdString();
}

}  // namespace

TEncoderSetupForm::TEncoderSetupForm(Settings& settings, UserPrompts& prompts, Handlers handlers,
                                     QWidget* owner)
    : QDialog(owner),
      ui_(std::make_unique<Ui::TEncoderSetupForm>()),
      settings_(settings),
      prompts_(prompts),
      handlers_(std::move(handlers)),
      typeButtons_(new QButtonGroup(this)),
      unitButtons_(new QButtonGroup(this)) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("EncoderSetupForm"));
    setFont(PixelFont(kSetupFontPixels, false));
    FixPromptFrame(*this);

    // The ids are the encodertype values themselves: ApplyClick stores the checked id unchanged.
    typeButtons_->addButton(ui_->encoderunittypeItem0, 0);
    typeButtons_->addButton(ui_->encoderunittypeItem1, 1);
    typeButtons_->addButton(ui_->encoderunittypeItem2, 2);
    // The buttons are made once, and FillUnits later shows as many as the type needs. An item's id
    // equals its place in units_, which lets ApplyClick use the id as an index. Rows leave 5
    // pixels between them; the last, i = 5, starts at 24 + 5 * 27 = 159.
    for (int i = 0; i < kMostUnits; ++i) {
        auto* item = new QRadioButton(ui_->unittypegroup);
        item->setObjectName(QStringLiteral("unittypeItem%1").arg(i));
        item->setGeometry(kUnitLeft, kUnitTop + i * kUnitStep, kUnitWidth, kUnitHeight);
        unitButtons_->addButton(item, i);
        units_.push_back(item);
    }
    ui_->applybutton->setDefault(true);

    connect(typeButtons_, &QButtonGroup::idClicked, this, &TEncoderSetupForm::EncoderTypeClick);
    connect(ui_->RadioButton1, &QCheckBox::clicked, this,
            &TEncoderSetupForm::ApplyCustomGratingRule);
    connect(ui_->addgratingbutton, &QPushButton::clicked, this,
            &TEncoderSetupForm::AddCustomGratingClick);
    connect(ui_->Button1, &QPushButton::clicked, this, &TEncoderSetupForm::RemoveAllClick);
    connect(ui_->applybutton, &QPushButton::clicked, this, &TEncoderSetupForm::ApplyClick);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TEncoderSetupForm::reject);
}

TEncoderSetupForm::~TEncoderSetupForm() = default;

// The pitch is read only here: it comes from the settings file, where a user with another scale
// has to change it.
void TEncoderSetupForm::SetSettingsDirectory(const std::filesystem::path& directory) {
    const QString file = directory.empty()
                             ? QStringLiteral("~/.config/korvalin/korv2.ini")
                             : QString::fromStdString((directory / kSettingsFileName).string());
    const QString text =
        QStringLiteral(
            "The pitch of the linear scale in micrometres: positions in micrometres, millimetres "
            "and nanometres are worked out from it. It comes from the line gratingpitch= of the "
            "settings file %1. For a scale of another pitch, close the program, change the number "
            "on that line (for example gratingpitch=40) and start the program again: the program "
            "writes the file itself when it closes.")
            .arg(file);
    ui_->gratingpitchbox->setToolTip(text);
    ui_->gratingpitchmemo->setToolTip(text);
}

void TEncoderSetupForm::showEvent(QShowEvent* event) {
    ShowSettings();
    CentreOnScreen(*this);
    QDialog::showEvent(event);
}

// A hand-edited settings file may hold any index; the dialog selects the nearest valid entry.
void TEncoderSetupForm::ShowSettings() {
    addedGratings_ = 0;
    const SetupSelection selection = ValidSetupSelection(settings_);
    typeButtons_->button(selection.encodertype)->setChecked(true);
    // setChecked does not emit idClicked, so the handler is called by hand. It comes before the
    // unit is selected because it refills the unit buttons and checks one of them itself.
    EncoderTypeClick(selection.encodertype);
    units_[static_cast<std::size_t>(UnitIndexFor(selection.encodertype, selection.unittype))]
        ->setChecked(true);

    ui_->opticaldiameterbox->clear();
    // The stored count and the list of names may disagree, so the smaller wins: a count of 6 with
    // 4 names gives 4 items, and names beyond the count are left out.
    const auto names =
        std::min(static_cast<std::size_t>(settings_.numgratings), settings_.gratingNames.size());
    for (std::size_t i = 0; i < names; ++i) {
        ui_->opticaldiameterbox->addItem(ToQString(settings_.gratingNames[i]));
    }
    ui_->opticaldiameterbox->setCurrentIndex(selection.gratingindex);
    ui_->gratingpitchbox->setText(
        QString::fromStdString(FormatFixed(settings_.gratingpitch, 4, 2)));
    ApplyCustomGratingRule();
}

void TEncoderSetupForm::FillUnits(int type) {
    const auto table = UnitTable(type);
    // Units fill the buttons from the top: a table of 4 shows items 0 to 3 and hides 4 and 5.
    // Entries past the last button would not appear, so kMostUnits must cover the longest table.
    for (std::size_t i = 0; i < units_.size(); ++i) {
        const bool used = i < table.size();
        units_[i]->setVisible(used);
        units_[i]->setText(used ? ToQString(table[i].name) : QString());
    }
    units_[static_cast<std::size_t>(UnitIndexFor(type, settings_.unittype))]->setChecked(true);
}

void TEncoderSetupForm::EncoderTypeClick(int type) {
    FillUnits(type);
    const bool rotary = type == static_cast<int>(EncoderUnitType::Rotary);
    const bool counts = type == static_cast<int>(EncoderUnitType::Counts);
    ui_->unittypegroup->setEnabled(!counts);
    ui_->gratingpitchbox->setEnabled(false);
    ui_->gratingpitchmemo->setEnabled(false);
    ui_->opticaldiametermemo->setEnabled(rotary);
    ui_->opticaldiameterbox->setEnabled(rotary);
    ui_->RadioButton1->setEnabled(rotary);
    if (rotary) {
        ApplyCustomGratingRule();
    } else {
        for (QWidget* field :
             {static_cast<QWidget*>(ui_->addgratingbutton), static_cast<QWidget*>(ui_->fprbox),
              static_cast<QWidget*>(ui_->gratingsizebox), static_cast<QWidget*>(ui_->Label1),
              static_cast<QWidget*>(ui_->Label2)}) {
            field->setEnabled(false);
        }
    }
}

void TEncoderSetupForm::ApplyCustomGratingRule() {
    // A tick kept from the rotary type does not count while the box is disabled, so both states
    // are needed.
    const bool on = ui_->RadioButton1->isChecked() && ui_->RadioButton1->isEnabled();
    for (QWidget* field :
         {static_cast<QWidget*>(ui_->addgratingbutton), static_cast<QWidget*>(ui_->fprbox),
          static_cast<QWidget*>(ui_->gratingsizebox), static_cast<QWidget*>(ui_->Label1),
          static_cast<QWidget*>(ui_->Label2)}) {
        field->setEnabled(on);
    }
}

// Both fields are checked before anything changes; a refused grating says why.
void TEncoderSetupForm::AddCustomGratingClick() {
    const auto checked = CheckCustomGrating(Text(ui_->gratingsizebox->text()),
                                            Text(ui_->fprbox->text()), settings_.numgratings);
    if (const auto* message = std::get_if<std::string>(&checked)) {
        const PromptOwner owner(prompts_, *this);  // over this dialog, which stays on top
        prompts_.Error(ToQString(*message));
        return;
    }
    const auto& grating = std::get<CustomGrating>(checked);
    // The new grating takes the first slot after those in use: with numgratings at 5 it goes to
    // index 5, the count becomes 6, and index 5 is selected below.
    settings_.gratings[static_cast<std::size_t>(settings_.numgratings)] =
        grating.countsPerRevolution;
    ++settings_.numgratings;
    ++addedGratings_;
    ui_->opticaldiameterbox->addItem(ToQString(grating.name));
    // Clearing the tick from code does not emit clicked, so the rule has to be applied explicitly
    // to disable the entry fields.
    ui_->RadioButton1->setChecked(false);
    ApplyCustomGratingRule();
    ui_->opticaldiameterbox->setCurrentIndex(settings_.numgratings - 1);
    ui_->applybutton->setFocus();
}

void TEncoderSetupForm::RemoveAllClick() {
    RemoveCustomGratings(settings_);
    if (handlers_.save) {
        handlers_.save();
    }
    // Reloading also sets addedGratings_ to 0, so a later reject leaves the count as
    // RemoveCustomGratings left it.
    ShowSettings();
}

int TEncoderSetupForm::SelectedUnit() const {
    // checkedId() is -1 when no button is checked; the first unit is then taken.
    return std::max(unitButtons_->checkedId(), 0);
}

void TEncoderSetupForm::ApplyClick() {
    settings_.unittype = SelectedUnit();
    settings_.encodertype = std::max(typeButtons_->checkedId(), 0);
    // A text that does not parse leaves the stored pitch unchanged.
    if (const auto pitch = ParseFloat32(Text(ui_->gratingpitchbox->text()))) {
        settings_.gratingpitch = *pitch;
    }
    settings_.units = Text(units_[static_cast<std::size_t>(settings_.unittype)]->text());
    // From here the added gratings belong to the settings, and a later reject subtracts nothing
    // for them.
    addedGratings_ = 0;
    hide();

    const int grating = std::max(ui_->opticaldiameterbox->currentIndex(), 0);
    settings_.gratingindex = grating;
    settings_.currentCpr = settings_.gratings[static_cast<std::size_t>(grating)];
    // The names are rebuilt from the box because the name of an added grating has been kept only
    // there until now.
    settings_.gratingNames.clear();
    for (int i = 0; i < ui_->opticaldiameterbox->count(); ++i) {
        settings_.gratingNames.push_back(Text(ui_->opticaldiameterbox->itemText(i)));
    }
    if (handlers_.applied) {
        handlers_.applied();
    }
}

void TEncoderSetupForm::reject() {
    // Two gratings added to 5 made the count 7, and this brings it back to 5. Their values stay in
    // the array past the count, and their names were never stored in gratingNames, so the next
    // show builds the box without them.
    settings_.numgratings -= addedGratings_;
    addedGratings_ = 0;
    QDialog::reject();
}

QStringList TEncoderSetupForm::UnitItems() const {
    QStringList items;
    for (const QRadioButton* item : units_) {
        // isHidden() asks about the item's own state, whereas isVisible() would be false for every
        // item while the dialog is not on screen.
        if (!item->isHidden()) {
            items << item->text();
        }
    }
    return items;
}

}  // namespace korvalin
