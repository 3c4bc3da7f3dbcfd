#pragma once
// TMainForm: the main window. It shows the instrument (the electronics, their data, the
// dispatcher and the search) and owns the settings and units, the status display, the prompts,
// the main-thread hop for the worker threads, the splash, GenTimer (the 1400 ms between the close
// confirmation and the end) and the command classes, which hold narrow references and reach the
// window through WindowRequests:
//   ViewCommands               the view commands, ReadWriteTimer and the dispatcher's actions
//   ConnectionCommands         the search, the modes, the recovery, the hardware reset
//   DeviceSettingCommands      the device setting commands of the status view
//   EngineeringWindowCommands  the engineering window and its write switch
//   DataFileCommands           save, load and clear of the data sets
//   PlotCommands               the plot settings dialog and File > Save Plot Image
//   HelpCommands               the Help menu, the prompts' help page and the about box
//   AssistantCommands          Tools > Installation Assistant and the open assistant
// Pauses on the main thread wait on single-shot timers, and the search and the reconnection's
// identification run on the search's thread, so the window answers throughout.
//
// Its routines are spread over files by duty:
//   main_form.cpp             construction, activation, close and shutdown
//   main_form_requests.cpp    captions, the resolution readout, the pending requests routed
//   main_form_commands.cpp    the view's shared Set Interpolation button
//   main_form_layout.cpp      the layout of each view, the plot descriptions
//   main_form_control_states.cpp  which device controls are enabled and shown
//   main_form_design.cpp      the design for the screen: size class, places, fonts, decorations
//   main_form_dialogs.cpp     the units dialog and the alarm history window
//   main_form_assistant.cpp   what the installation assistant asks of the window

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "assistant/assistant_window.h"
#include "core/dispatch/pending_action.h"
#include "core/electronics/port_choice.h"
#include "core/instrument/instrument.h"
#include "core/settings/settings.h"
#include "core/settings/units.h"
#include "core/settings/window_design.h"
#include "core/time/clock.h"
#include "core/views/main_view.h"
#include "main_window/device_control_widgets.h"
#include "main_window/readout_boxes.h"
#include "main_window/window_requests.h"
#include "platform/qt_main_thread_hop.h"
#include "prompts/guarded_prompts.h"
#include "prompts/user_prompts.h"

class QTimer;

namespace Ui {
class TMainForm;
}

namespace korvalin {

class AssistantCommands;
class ConnectionCommands;
class DataFileCommands;
class DeviceSettingCommands;
class EngineeringWindowCommands;
class HelpCommands;
class PlotCommands;
class PausedCall;
class PlotViews;
class StatusPanel;
class TAlarmHistoryForm;
class TEncoderSetupForm;
class TEngineeringDisplay;
class SerialPortChoice;
class TSerialPortForm;
class TStartup;
class ViewCommands;

// The screen the window lays itself out for, once, when it is made.
struct ScreenInfo {
    QSize size{1280, 1024};
    int pixelsPerInch = 96;

    // The primary screen's size and logical density.
    static ScreenInfo Primary();
};

struct MainFormSetup {
    // Null: QtUserPrompts, the real message boxes and file dialogs.
    std::unique_ptr<UserPrompts> prompts;
    // Help pages and pictures.
    QString dataDirectory;
    // "korv2.ini" and "grating2.ini".
    std::filesystem::path settingsDirectory;
    // Waits of the link and pacing of the threads. Null: the steady clock.
    Clock* clock = nullptr;
    // How long the splash shows what the search found. Tests that search often shorten it.
    std::chrono::milliseconds foundTextPause{1000};
    // GenTimer: from the confirmed exit to the end, the time a worker normally needs to see its
    // stop request. Tests shorten it to meet workers that have not ended yet.
    std::chrono::milliseconds shutdownPause{1400};
    // The screen the design is chosen for. Empty: the primary screen.
    std::optional<ScreenInfo> screen;
    // A BVCMDS_PORTS set from outside names the ports and wins over the port chosen in the
    // Serial Port dialog. Tests in front of the simulator turn this off: its map then plays the
    // machine's serial devices, which a chosen port narrows to one.
    bool portsVariableWins = true;
};

class TMainForm : public QMainWindow, public WindowRequests, public AssistantWindow {
    Q_OBJECT

  public:
    explicit TMainForm(MainFormSetup setup = {}, QWidget* parent = nullptr);
    ~TMainForm() override;

    TStartup& Startup() { return *startup_; }
    UserPrompts& Prompts() override { return *prompts_; }
    MainThreadHop& Hop() { return hop_; }
    const QString& DataDirectory() const { return dataDirectory_; }
    const std::filesystem::path& SettingsDirectory() const override { return settingsDirectory_; }

    // The electronics, their data and the dispatcher of the requests, which the window shows.
    Instrument& Device() override { return instrument_; }
    const Instrument& Device() const { return instrument_; }
    const Settings& CurrentSettings() const override { return settings_; }
    // The engineering write switch: whether the engineering window's write buttons are enabled.
    bool EngineeringWritesEnabled() const;
    const UnitState& Units() const override { return units_; }
    StatusPanel& Status() { return *status_; }
    std::int32_t GraphWidth() const { return graphWidth_; }
    std::int32_t GraphHeight() const { return graphHeight_; }
    const WindowDesign& Design() const { return design_; }
    std::int32_t BarHeight() const;
    TEncoderSetupForm& EncoderSetup() { return *encoderSetup_; }
    TAlarmHistoryForm& AlarmHistoryWindow() { return *alarmHistoryForm_; }
    TSerialPortForm& SerialPortDialog();
    // The port the searches go to.
    const PortChoice& CurrentPortChoice() const;

    // Search for Electronics, live and demonstration mode, recovery and the hardware reset.
    ConnectionCommands& Connection() { return *connection_; }
    // Tools > Installation Assistant, with the assistant open now, if any.
    AssistantCommands& Assistant() { return *assistant_; }
    // Forwarded to the connection's commands.
    void RecoverCommunication() override;

    // --- What the command classes ask of the window (main_form_requests.cpp) ----------------
    // Passed on to the view commands.
    void RunCurrentView() override;
    // The window caption from the current view's action, and the device controls' states.
    void UpdateCaption() override;

    // --- Layout (main_form_layout.cpp) ------------------------------------------------------
    // Shows the controls of a view, hides the others, writes its captions and sizes the plot.
    void LayoutView(MainView view) override;

    // Repaints the window and, in a plot view, clears the plot area.
    void FormActivate() override;

    // --- What the installation assistant asks of the window (main_form_assistant.cpp) --------
    QString ResolutionReadout() const override;
    void ShowView(MainView view) override;
    void AcquireView() override;
    void StopView() override;
    void SearchForElectronics() override;
    void ShowUnitsDialog() override;
    void SetInterpolation() override;
    void SetOutput() override;
    void CenterIndex() override;
    void OfferAdaptiveCorrection() override;
    void ShowHelpSection(const QString& page, const QString& anchor) override;
    bool RequestsSettled() const override;
    bool SearchUnderway() const override;
    bool DeviceReachable() const override;

  signals:
    // GenTimer has run the shutdown: the program ends now.
    void Terminated();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    // main_form.cpp
    void ApplyColours();
    void CreateGenTimer();
    void CloseAll(QCloseEvent* event);
    // Yes in the close prompt: from here on no thread starts, no prompt opens, no timer performs.
    void BeginShutdown();
    void GenTimerTimer();
    // After every worker has ended, the link goes; a worker that never ended keeps it.
    void ReleaseLinkAfterWorkers();
    // The hourglass over the whole program, or the default cursor; calls do not nest.
    void SetWaitCursor(bool on) override;

    // main_form_control_states.cpp
    // The device controls' states as the window's state decides them, written to the widgets.
    void RefreshControlStates(ControlWrites writes = ControlWrites::Changed) override;
    DeviceControlInputs ControlInputs() const;

    // main_form_requests.cpp
    void ShowResolution() override;
    void SetCaption(const QString& caption) override;
    // Passed on to the view commands.
    void Apply(const WindowActions& actions) override;
    void Request(PendingAction action, int intervalMs, std::int32_t argument = 0) override;
    // The window's own part of a pending request: search, data files, device commands.
    void Perform(const PendingRequest& request);

    // main_form_commands.cpp
    void ConnectDeviceCommands();
    void SetInterpolationButtonClick();
    // main_form_design.cpp
    void ApplyWindowDesign(const ScreenInfo& screen);

    // main_form_dialogs.cpp
    void CreateDialogs();
    void ShowEncoderSetup();
    void ShowAlarmHistory();
    // Apply in the units dialog: the new units on every display, the plots anew, the settings
    // saved.
    void ApplyUnits();

    // main_form_layout.cpp
    void ConnectLayoutCommands();
    void LayoutStatusAndSetup();
    void LayoutPlotView(MainView view);
    void UpdatePlotDescription();
    void PlotTypeGroupClick(int choice);

    std::unique_ptr<Ui::TMainForm> ui_;
    // The device controls' decided states, as last written to the form.
    DeviceControlWidgets deviceControls_{*ui_};
    std::unique_ptr<GuardedPrompts> prompts_;
    QtMainThreadHop hop_;
    Clock& clock_;
    TStartup* startup_ = nullptr;
    // The Help menu; made right after the prompts, whose search prompts open its page. A child
    // of the window.
    HelpCommands* help_ = nullptr;
    // The device setting commands of the status view; a child of the window.
    DeviceSettingCommands* devices_ = nullptr;
    // The engineering window with its commands; a child of the window.
    EngineeringWindowCommands* engineering_ = nullptr;
    // Save, load and clear of the data sets; a child of the window.
    DataFileCommands* dataFiles_ = nullptr;
    // The plot settings dialog and the plot image; a child of the window.
    PlotCommands* plots_ = nullptr;
    QTimer* genTimer_ = nullptr;
    QString dataDirectory_;
    std::filesystem::path settingsDirectory_;
    std::chrono::milliseconds shutdownPause_;

    // What the threads show: the status view and the three plots.
    std::unique_ptr<StatusPanel> status_;
    std::unique_ptr<PlotViews> plotArea_;
    ReadoutBoxes readouts_;
    // The electronics: data store, link, threads, dispatcher, search. Every link it makes shows
    // its readouts through the readout boxes.
    Instrument instrument_{readouts_, clock_};
    // Search, modes, recovery and the hardware reset; a child of the window.
    ConnectionCommands* connection_ = nullptr;
    // The view commands and the window's side of the dispatcher; a child of the window.
    ViewCommands* viewCommands_ = nullptr;
    // The installation assistant; a child of the window.
    AssistantCommands* assistant_ = nullptr;

    // The window's state. Settings carries the plot lengths, the units and the two plot choices
    // (signalsShown, plotsShown).
    QString timeUnitsText_ = QStringLiteral("seconds");
    // The data view whose layout is on screen.
    MainView laidOutView_ = MainView::StatusAndSetup;
    std::int32_t graphWidth_ = 0;
    std::int32_t graphHeight_ = 0;
    WindowDesign design_;
    TEncoderSetupForm* encoderSetup_ = nullptr;
    TAlarmHistoryForm* alarmHistoryForm_ = nullptr;
    // The port the searches go to, with its dialog; a child of the window.
    SerialPortChoice* portChoice_ = nullptr;
    Settings settings_;
    UnitState units_;

    bool waitCursor_ = false;
    // GenTimer has finished the shutdown; the window may really close.
    bool terminated_ = false;
};

}  // namespace korvalin
