#include "dialogs/alarm_history_form.h"

#include <QFontMetrics>

#include "core/text/text_lines.h"
#include "core/text/whole_file.h"
#include "dialogs/dialog_frame.h"
#include "main_window/status_panel.h"
#include "platform/form_fonts.h"
#include "platform/qt_text.h"
#include "prompts/user_prompts.h"
#include "ui_TAlarmHistoryForm.h"

namespace korvalin {
namespace {

// Arial 8 points.
constexpr int kHistoryFontPixels = 11;
// The entries' columns are tab-separated; these stops put them under the column titles.
constexpr int kTabStopPixels = 48;

FileDialogRequest AlarmFileDialog() {
    // No title of its own: the system's save title.
    return {QString(), QStringLiteral("Korvalin Alarm History (*.alm)|*.alm|All Files (*.*)|*.*"),
            QStringLiteral("alm")};
}

}  // namespace

TAlarmHistoryForm::TAlarmHistoryForm(StatusPanel& status, UserPrompts& prompts, QWidget* owner)
    : QDialog(owner),
      ui_(std::make_unique<Ui::TAlarmHistoryForm>()),
      status_(status),
      prompts_(prompts) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("AlarmHistoryForm"));
    setFont(PixelFont(kHistoryFontPixels, false));
    FixPromptFrame(*this);
    ui_->AlarmHistoryMemo->setFocusPolicy(Qt::ClickFocus);
    ui_->AlarmHistoryMemo->setTabStopDistance(kTabStopPixels);

    connect(ui_->RefreshButton, &QPushButton::clicked, this, &TAlarmHistoryForm::Refresh);
    connect(ui_->ClearHistoryButton, &QPushButton::clicked, this,
            &TAlarmHistoryForm::ClearHistoryButtonClick);
    connect(ui_->SaveButton, &QPushButton::clicked, this, &TAlarmHistoryForm::SaveButtonClick);
    connect(ui_->Close, &QPushButton::clicked, this, &QDialog::hide);
}

TAlarmHistoryForm::~TAlarmHistoryForm() = default;

void TAlarmHistoryForm::showEvent(QShowEvent* event) {
    Refresh();
    CentreOnScreen(*this);
    QDialog::showEvent(event);
    ui_->AlarmHistoryMemo->setFocus();
}

void TAlarmHistoryForm::Refresh() {
    shown_ = status_.AlarmHistory();
    QStringList lines;
    for (const std::string& line : shown_) {
        lines << ToQString(line);
    }
    ui_->AlarmHistoryMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

void TAlarmHistoryForm::ClearHistoryButtonClick() {
    shown_.clear();
    ui_->AlarmHistoryMemo->clear();
    status_.ClearHistory();
}

// CR LF after every line; an empty history gives an empty file. A file that cannot be written
// is named in a message, and the history stays as it is.
void TAlarmHistoryForm::SaveButtonClick() {
    const PromptOwner owner(prompts_, *this);  // over this window, which stays on top
    const std::optional<QString> file = prompts_.SaveFile(AlarmFileDialog());
    if (!file) {
        return;
    }
    if (!ReplaceFileAtomically(file->toStdString(), JoinLinesCrLf(shown_))) {
        prompts_.Error(
            QStringLiteral("The alarm history could not be saved to \"%1\".").arg(*file));
    }
}

}  // namespace korvalin
