/*
 * Edits the plot settings of one view at a time. ShowFor stores the view and its units, fills the
 * fields and lets CheckBox1Click decide which range fields are open; ApplyClick later reads the
 * fields back and has CheckPlotSettings judge them against that same view and units. The settings
 * and the store are only read here, and an accepted entry leaves through the Applied signal.
 */
#include "dialogs/plot_settings_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/acquisition/acquisition_store.h"
#include "core/text/number_format.h"
#include "dialogs/dialog_frame.h"
#include "platform/qt_text.h"
#include "prompts/user_prompts.h"
#include "ui_TPlotSettingsForm.h"

namespace korvalin {
namespace {

constexpr int kDialogPointSize = 8;
constexpr int kSecondsPrecision = 15;

void SetEnabled(std::initializer_list<QWidget*> controls, bool on) {
    for (QWidget* control : controls) {
        control->setEnabled(on);
    }
}

}  // namespace

TPlotSettingsForm::TPlotSettingsForm(QWidget& owner, UserPrompts& prompts)
    : QDialog(&owner), ui_(std::make_unique<Ui::TPlotSettingsForm>()), prompts_(prompts) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("PlotSettingsForm"));
    FixPromptFrame(*this);
    setModal(false);
    setFont(QFont(QStringLiteral("Arial"), kDialogPointSize));
    // Gives the prompt text the dialog's own background, so that it reads as a label and not as an
    // entry field.
    QPalette memo = ui_->displaymemo->palette();
    memo.setColor(QPalette::Base, palette().color(QPalette::Window));
    ui_->displaymemo->setPalette(memo);
    // The clicked signal comes from the user alone and not from setChecked or setEnabled, so
    // ShowFor has to call the handler itself.
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TPlotSettingsForm::CheckBox1Click);
    // Enter applies through the default button alone: the edit box passes the key on to the
    // dialog, so a second handler of its own would check the entry twice.
    ui_->applybutton->setDefault(true);
    connect(ui_->applybutton, &QPushButton::clicked, this, &TPlotSettingsForm::ApplyClick);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
}

TPlotSettingsForm::~TPlotSettingsForm() = default;

void TPlotSettingsForm::ShowFor(MainView view, const Settings& settings, const UnitState& units,
                                const AcquisitionStore& store) {
    // Tested before any member changes: for a view without a variant, a dialog that is already
    // open keeps its earlier view, units and text.
    const std::optional<PlotSettingsVariant> variant = PlotSettingsVariantOf(view);
    if (!variant) {
        return;
    }
    view_ = view;
    // Kept until Apply, so that typed limits are read in the units in which FillLimits wrote them,
    // even if the window's units change while the dialog is open.
    units_ = units;
    velocityLimitsAllowed_ = variant->velocityLimitsAllowed;
    setWindowTitle(ToQString(variant->caption));
    QStringList prompt;
    for (const std::string_view line : variant->prompt) {
        prompt << ToQString(line);
    }
    ui_->displaymemo->setPlainText(prompt.join(QLatin1Char('\n')));
    ui_->CheckBox1->setEnabled(variant->checkBoxEnabled);
    if (!variant->checkBoxCaption.empty()) {
        ui_->CheckBox1->setText(ToQString(variant->checkBoxCaption));
    }
    switch (view) {
        case MainView::EncoderSignal:
            ui_->displaybox->setText(QString::number(settings.lissplot));
            // Switched off here because CheckBox1Click leaves the range fields as they are while
            // the check box is disabled.
            SetEnabled({ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4, ui_->Label1, ui_->Label2,
                        ui_->Label3, ui_->Label4},
                       false);
            break;
        case MainView::SignalStrength:
            ui_->displaybox->setText(QString::number(settings.signalplot));
            break;
        default:
            ui_->displaybox->setText(
                ToQString(FormatGeneral(settings.positionplot, kSecondsPrecision)));
            break;
    }
    // Both calls depend on what was set above: FillLimits formats with units_, and CheckBox1Click
    // reads velocityLimitsAllowed_ and the check box's enabled state.
    FillLimits(view, settings.positionDecimals, store);
    CheckBox1Click();
    if (!isVisible()) {
        CentreOnScreen(*this);  // where the user left it while it stays open
    }
    show();
    // For a dialog that is already open, show() changes nothing; these two calls bring it to the
    // front.
    raise();
    activateWindow();
    ui_->displaybox->setFocus();
}

// Offers the plot's current ranges as a starting point for typed limits. Signal strength fills
// only Edit1 and Edit2, encoder position all four, and other views return with the old texts left
// in place.
void TPlotSettingsForm::FillLimits(MainView view, std::int32_t decimals,
                                   const AcquisitionStore& store) {
    std::int32_t min = 0;
    std::int32_t max = 0;
    if (view == MainView::SignalStrength) {
        const CountRange range = store.Plot().strength.Current();
        min = range.minimum;
        max = range.maximum;
    } else if (view == MainView::EncoderPosition) {
        const PositionRanges ranges = store.Plot().position.Current();
        min = ranges.positionMin;
        max = ranges.positionMax;
        ui_->Edit3->setText(ToQString(VelocityLimitText(ranges.velocityMin, units_, decimals)));
        ui_->Edit4->setText(ToQString(VelocityLimitText(ranges.velocityMax, units_, decimals)));
    } else {
        return;
    }
    ui_->Edit1->setText(ToQString(PositionLimitText(min, units_, decimals)));
    ui_->Edit2->setText(ToQString(PositionLimitText(max, units_, decimals)));
}

void TPlotSettingsForm::CheckBox1Click() {
    if (!ui_->CheckBox1->isEnabled()) {
        return;
    }
    // Ticked means automatic, so all four edits are off. Unticked opens Edit1 and Edit2, and opens
    // Edit3 and Edit4 only where the variant allows velocity limits.
    const bool manual = !ui_->CheckBox1->isChecked();
    SetEnabled({ui_->Edit1, ui_->Edit2, ui_->Label1, ui_->Label2}, manual);
    SetEnabled({ui_->Edit3, ui_->Edit4, ui_->Label3, ui_->Label4},
               manual && velocityLimitsAllowed_);
}

// The values are checked and converted here, once: what the dispatcher applies later is what
// was accepted now, whatever happens to the dialog or the view in between.
void TPlotSettingsForm::ApplyClick() {
    PlotSettingsInput input;
    input.view = view_;
    input.display = TextOf(*ui_->displaybox);
    input.minPosition = TextOf(*ui_->Edit1);
    input.maxPosition = TextOf(*ui_->Edit2);
    input.minVelocity = TextOf(*ui_->Edit3);
    input.maxVelocity = TextOf(*ui_->Edit4);
    input.autoScale = ui_->CheckBox1->isChecked();
    // All the texts are passed on, including those of disabled fields; the view and autoScale go
    // with them to tell which ones matter.
    const std::optional<PlotSettingsEntry> entry = CheckPlotSettings(input, units_);
    if (!entry) {
        // Over this dialog, which stays on top: a box under it would block the dialog unseen.
        const PromptOwner owner(prompts_, *this);
        prompts_.Warning(ToQString(kPlotSettingsWarning));
        return;
    }
    // Hidden before the signal, so a receiver finds the dialog already closed. The entry is a
    // local passed by reference: a directly connected slot that needs it later must copy it.
    hide();
    emit Applied(*entry);
}

}  // namespace korvalin
