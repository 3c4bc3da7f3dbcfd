#pragma once
// TAlarmHistoryForm, the "Alarm History Log" window: the alarm history newest first as it was at
// the last show or Refresh, Clear History (which also puts the lamps and run counters back),
// Save to File as an ".alm" text file, and Close (also Escape).

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

namespace Ui {
class TAlarmHistoryForm;
}

namespace korvalin {

class StatusPanel;
class UserPrompts;

class TAlarmHistoryForm final : public QDialog {
    Q_OBJECT

  public:
    TAlarmHistoryForm(StatusPanel& status, UserPrompts& prompts, QWidget* owner = nullptr);
    ~TAlarmHistoryForm() override;

    // The lines the text box shows.
    const std::vector<std::string>& ShownLines() const { return shown_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void Refresh();
    void ClearHistoryButtonClick();
    void SaveButtonClick();

    std::unique_ptr<Ui::TAlarmHistoryForm> ui_;
    StatusPanel& status_;
    UserPrompts& prompts_;
    // A snapshot of the history, saved as it is shown.
    std::vector<std::string> shown_;
};

}  // namespace korvalin
