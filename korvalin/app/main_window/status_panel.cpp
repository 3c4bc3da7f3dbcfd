/*
 * Shows status samples on the main form and keeps the alarm history. UpdateStatusDisplay gathers
 * the settings, units, bar geometry and time, and hands them with the sample and state_ to
 * StepStatusDisplay. The new state is stored for the next sample, and ApplyView writes the
 * returned view to the widgets. What a sample means is decided in that step function; this class
 * carries the state between calls and draws the result.
 */
#include "main_window/status_panel.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QtGlobal>
#include <iterator>
#include <string_view>

#include "core/time/local_date_time.h"
#include "core/views/status/readout_texts.h"
#include "main_window/lamp_shape.h"
#include "platform/qt_text.h"
#include "ui_TMainForm.h"

// The pictures live in this static library's resources, which a program or test linking it
// only gets once they are registered; the initialiser has to be named outside any namespace.
static void RegisterSignalLevelPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace korvalin {
namespace {

constexpr QRgb kRedRgb = qRgb(255, 0, 0);
constexpr QRgb kYellow = qRgb(255, 255, 0);
constexpr QRgb kLimeRgb = qRgb(0, 255, 0);
constexpr QRgb kGrey = qRgb(128, 128, 128);

// The thousands separator of the position readout.
constexpr std::string_view kThousandsSeparator = ",";

using LabelField = QLabel* Ui::TMainForm::*;

struct Picture {
    LabelField label;
    const char* resource;
};

// One picture per colour serves the strips on both sides of the bar.
const Picture kPictures[] = {
    {&Ui::TMainForm::SignalBar, ":/pictures/signal_bar.jpg"},
    {&Ui::TMainForm::StrengthPointer, ":/pictures/strength_pointer.jpg"},
    {&Ui::TMainForm::greenleft, ":/pictures/strip_green.jpg"},
    {&Ui::TMainForm::greenright, ":/pictures/strip_green.jpg"},
    {&Ui::TMainForm::darkgreenleft, ":/pictures/strip_darkgreen.jpg"},
    {&Ui::TMainForm::darkgreenright, ":/pictures/strip_darkgreen.jpg"},
    {&Ui::TMainForm::yellowleft, ":/pictures/strip_yellow.jpg"},
    {&Ui::TMainForm::yellowright, ":/pictures/strip_yellow.jpg"},
    {&Ui::TMainForm::redleft, ":/pictures/strip_red.jpg"},
    {&Ui::TMainForm::redright, ":/pictures/strip_red.jpg"},
};

struct BandStrips {
    SignalBand band;
    LabelField left;
    LabelField right;
};

// ShowSignalLevel walks this table, so a band without a row here leaves all the strips hidden.
const BandStrips kBandStrips[] = {
    {SignalBand::Optimal, &Ui::TMainForm::greenleft, &Ui::TMainForm::greenright},
    {SignalBand::Good, &Ui::TMainForm::darkgreenleft, &Ui::TMainForm::darkgreenright},
    {SignalBand::Marginal, &Ui::TMainForm::yellowleft, &Ui::TMainForm::yellowright},
    {SignalBand::Poor, &Ui::TMainForm::redleft, &Ui::TMainForm::redright},
};

void SetPictures(Ui::TMainForm& ui) {
    // Has to come before the first QPixmap, since a resource path is not found until its resources
    // are registered.
    RegisterSignalLevelPictures();
    for (const Picture& picture : kPictures) {
        const QPixmap pixmap(QString::fromLatin1(picture.resource));
        // A missing picture is only logged. The null pixmap is still set, so the label stays empty
        // and the window works on.
        if (pixmap.isNull()) {
            qWarning("signal level picture %s is missing", picture.resource);
        }
        (ui.*picture.label)->setPixmap(pixmap);
    }
}

}  // namespace

StatusPanel::StatusPanel(Ui::TMainForm& ui, const Settings& settings, const UnitState& units)
    : ui_(ui), settings_(settings), units_(units) {
    SetPictures(ui_);
}

// Taken from the application's palette at each call, so an unlit lamp follows the desktop's
// colours instead of a fixed grey.
QColor StatusPanel::LampOffColour() {
    return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
}

void StatusPanel::UpdateStatusDisplay(std::int32_t position, float magnitude, std::int16_t status,
                                      float elapsed, bool replaying, bool averageReady) {
    // The units are read from the box on the form, so a text written there by ApplyUnits is used
    // from the next sample on.
    const std::string unitsText = ui_.UnitsBox->text().toStdString();
    StatusDisplayContext context;
    context.units = units_;
    context.positionDecimals = settings_.positionDecimals;
    context.barHeight = barHeight_;
    context.barTop = barTop_;
    context.unitsText = unitsText;
    context.thousandsSeparator = kThousandsSeparator;
    context.now = CurrentLocalDateTime();
    const StatusSample sample{position, magnitude, status, elapsed, replaying, averageReady};
    StatusStep step = StepStatusDisplay(state_, sample, context);
    state_ = step.state;
    ApplyView(step.view);
}

void StatusPanel::ApplyView(const StatusView& view) {
    ui_.EncoderPositionText->setText(ToQString(view.positionText));
    ui_.TimeText2->setText(ToQString(view.timeText));
    // The alarm lamps are only switched on here. A false flag leaves the colour alone, so a lamp
    // once lit stays lit after the alarm has passed, until ResetAlarmLamps.
    if (view.redLampOn) {
        ui_.RedShape->SetBrushColor(QColor(kRedRgb));
    }
    if (view.yellowLampOn) {
        ui_.YellowShape->SetBrushColor(QColor(kYellow));
    }
    if (view.overSignalLampOn) {
        ui_.OverSignalShape->SetBrushColor(QColor(kRedRgb));
    }
    // The index lamp, index text and signal level are optional: an empty one means no change, and
    // the widget keeps what it shows.
    if (view.indexLamp) {
        ui_.IndexShape->SetBrushColor(
            QColor(*view.indexLamp == IndexLamp::Lime ? kLimeRgb : kGrey));
    }
    if (view.indexText) {
        ui_.IndexBox->setText(ToQString(*view.indexText));
    }
    ApplyFrequencyButton(view.frequencyButton);
    if (view.signalLevel) {
        ShowSignalLevel(*view.signalLevel);
    }
    if (view.alarm) {
        // Inserted at the front, so the newest alarm comes first.
        alarmHistory_.insert(alarmHistory_.begin(), view.alarmEntry);
    }
}

// Exactly the pair of the level's band is visible, none over the signal level. Moving the
// pointer repaints where it was and where it goes in one step, so it never shows twice.
void StatusPanel::ShowSignalLevel(const SignalLevelView& level) {
    for (const BandStrips& strips : kBandStrips) {
        const bool shown = level.band == strips.band;
        (ui_.*strips.left)->setVisible(shown);
        (ui_.*strips.right)->setVisible(shown);
    }
    QLabel* pointer = ui_.StrengthPointer;
    // Only the height follows the level; the horizontal place stays as the design set it.
    pointer->move(pointer->x(), level.pointerTop);
}

// Writes the same label as ApplyView, so the next sample replaces this text.
void StatusPanel::ShowElapsedTime(float seconds) {
    ui_.TimeText2->setText(QString::fromStdString(ElapsedTimeText(seconds)));
}

void StatusPanel::ResetAlarmLamps() {
    const QColor off = LampOffColour();
    for (LampShape* lamp : {ui_.YellowShape, ui_.RedShape, ui_.OverSignalShape}) {
        lamp->SetBrushColor(off);
    }
}

void StatusPanel::BeginIndexCentering() {
    // The namespace is spelled out because the plain name would find this method, not the free
    // function.
    ApplyFrequencyButton(korvalin::BeginIndexCentering(state_));
}

void StatusPanel::ApplyFrequencyButton(FrequencyButtonChange change) {
    // None leaves the button as it is, whether enabled or not.
    if (change != FrequencyButtonChange::None) {
        ui_.SetFrequencyButton->setEnabled(change == FrequencyButtonChange::Enable);
    }
}

// Empties the list only: the lamps and the alarm runs in state_ carry on. ClearHistory resets all
// three.
void StatusPanel::NewAlarmHistory() {
    alarmHistory_.clear();
}

void StatusPanel::ClearHistory() {
    alarmHistory_.clear();
    ClearAlarmRuns(state_);
    ResetAlarmLamps();
}

// Only stored here; the pointer does not move until a later sample brings a signal level.
void StatusPanel::SetBarGeometry(std::int32_t barHeight, std::int32_t barTop) {
    barHeight_ = barHeight;
    barTop_ = barTop;
}

}  // namespace korvalin
