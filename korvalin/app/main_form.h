#pragma once
// TMainForm: the main window. It owns the prompts, the main-thread hop for the worker threads,
// the search splash and the three timers: ReadWriteTimer (the dispatcher's tick), GenTimer (the
// 1400 ms between the close confirmation and the end) and RestartTimer (a new search 300 ms
// after Retry or All).

#include <QMainWindow>
#include <QString>
#include <filesystem>
#include <memory>

#include "qt_main_thread_hop.h"
#include "user_prompts.h"

class QTimer;

namespace Ui {
class TMainForm;
}

namespace korvalin {

class TStartup;

struct MainFormSetup {
    // Null: QtUserPrompts, the real message boxes and file dialogs.
    std::unique_ptr<UserPrompts> prompts;
    // Help pages and pictures.
    QString dataDirectory;
    // "korv2.ini" and "grating2.ini".
    std::filesystem::path settingsDirectory;
};

class TMainForm : public QMainWindow {
    Q_OBJECT

  public:
    explicit TMainForm(MainFormSetup setup = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    TStartup& Startup() { return *startup_; }
    UserPrompts& Prompts() { return *prompts_; }
    MainThreadHop& Hop() { return hop_; }
    const QString& DataDirectory() const { return dataDirectory_; }
    const std::filesystem::path& SettingsDirectory() const { return settingsDirectory_; }

  signals:
    // GenTimer has run the shutdown: the program ends now.
    void Terminated();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void ApplyFonts();
    void ApplyColours();
    void CreateTimers();
    void ShowPromptHelp();

    void CloseAll(QCloseEvent* event);
    void GenTimerTimer();
    void RestartTimerTimer();
    void ReadWriteTimerTimer();

    std::unique_ptr<Ui::TMainForm> ui_;
    std::unique_ptr<UserPrompts> prompts_;
    QtMainThreadHop hop_;
    TStartup* startup_ = nullptr;
    QTimer* readWriteTimer_ = nullptr;
    QTimer* genTimer_ = nullptr;
    QTimer* restartTimer_ = nullptr;
    QString dataDirectory_;
    std::filesystem::path settingsDirectory_;
    // Yes was answered; GenTimer is running.
    bool closing_ = false;
    // GenTimer has finished the shutdown; the window may really close.
    bool terminated_ = false;
};

}  // namespace korvalin
