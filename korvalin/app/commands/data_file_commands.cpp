/*
 * Saves, loads and clears the data sets in two steps, since a running view may be using the store.
 * A menu handler only files a request with the dispatcher, and the matching Perform method does
 * the work when the dispatcher calls it. What must survive the wait travels as the dispatcher's
 * current view for a save, in fileToLoad_ for a load, and as the request's argument for a clear.
 * Loading and clearing end by running the current view again, while a save ends by telling the
 * dispatcher it is done and applying its answer.
 */
#include "commands/data_file_commands.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <array>
#include <filesystem>
#include <utility>

#include "core/data_files/data_file_io.h"
#include "core/data_files/file_units.h"
#include "prompts/data_file_dialogs.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

// "All Buffers" in the Clear Data Buffers menu, after the four data sets.
constexpr std::int32_t kAllBuffers = 4;

// The order in which "All Buffers" clears the data sets.
constexpr std::array<DataFileKind, 4> kClearAllOrder{
    DataFileKind::SetupStatus, DataFileKind::EncoderSignal, DataFileKind::PositionVelocity,
    DataFileKind::SignalStrength};

const QString kClearedTime = QStringLiteral("0.0");
const QString kLoadedTime = QStringLiteral("0.00");

std::filesystem::path PathOf(const QString& file) {
    return std::filesystem::path(file.toStdString());
}

}  // namespace

DataFileCommands::DataFileCommands(QObject& parent, const Ui::TMainForm& ui, Instrument& instrument,
                                   UserPrompts& prompts, WindowRequests& window, Settings& settings,
                                   UnitState& units)
    : QObject(&parent),
      ui_(ui),
      instrument_(instrument),
      prompts_(prompts),
      window_(window),
      settings_(settings),
      units_(units) {
    // PerformSaveData takes no argument: it reads the data set back from the dispatcher's
    // CurrentView, so the view given here decides what is saved.
    const std::pair<QAction*, MainView> saveItems[] = {
        {ui.StatusandSetup1, MainView::StatusAndSetup},
        {ui.EncoderSignal1, MainView::EncoderSignal},
        {ui.SignalStrengthData1, MainView::SignalStrength},
        {ui.PositionandVelocityData1, MainView::EncoderPosition},
    };
    for (const auto& [item, dataSet] : saveItems) {
        // The init-capture copies the value: C++17 does not let a lambda capture a structured
        // binding by name, and the slot outlives this loop.
        connect(item, &QAction::triggered, this, [this, view = dataSet] {
            window_.Apply(instrument_.Dispatch().RequestSave(view, request_interval::kSaveData));
        });
    }
    connect(ui.Loaddata1, &QAction::triggered, this, &DataFileCommands::LoadData);
    // The numbers are cast to DataFileKind in PerformClearBuffers, so they must follow that enum's
    // order and not the order of the menu.
    const std::pair<QAction*, std::int32_t> clearItems[] = {
        {ui.SetupandStatus1, 0}, {ui.EncoderSignal2, 1},
        {ui.SignalStrength1, 2}, {ui.EncoderPositionandVelocity1, 3},
        {ui.All1, kAllBuffers},
    };
    for (const auto& [item, buffer] : clearItems) {
        connect(item, &QAction::triggered, this, [this, which = buffer] {
            window_.Request(PendingAction::ClearBuffers, request_interval::kClearBuffers, which);
        });
    }
}

void DataFileCommands::PerformSaveData() {
    // A view without a data set saves nothing, but still falls through to Saved() below.
    if (const MainView dataSet = instrument_.Dispatch().CurrentView(); HasDataSet(dataSet)) {
        const DataFileKind kind = DataSetOf(dataSet);
        // A cancelled dialog gives no file and writes nothing.
        if (const std::optional<QString> file = prompts_.SaveFile(SaveDialogFor(kind))) {
            window_.SetWaitCursor(true);
            instrument_.EnsureReplayLengths(settings_);
            const DataFileSave saved =
                SaveDataFile(kind, instrument_.Store(), PathOf(*file), settings_.units,
                             units_.unitsPerStep, units_.countsScale);
            window_.SetWaitCursor(false);
            if (!saved.ok) {
                prompts_.Error(QString::fromStdString(saved.message));
            }
        }
    }
    window_.SetWaitCursor(false);
    // Reached after a cancel or a failed write too, so the dispatcher hears that the save is over
    // whatever came of it.
    window_.Apply(instrument_.Dispatch().Saved());
}

void DataFileCommands::LoadData() {
    const std::optional<QString> file = prompts_.OpenFile(LoadDialog());
    if (!file) {
        return;
    }
    // Kept until PerformLoadData runs; a second choice made before then replaces the first. A
    // cancelled dialog leaves it untouched and requests nothing.
    fileToLoad_ = *file;
    window_.Request(PendingAction::LoadData, request_interval::kLoadData);
}

void DataFileCommands::PerformLoadData() {
    instrument_.EnsureReplayLengths(settings_);
    window_.SetWaitCursor(true);
    const DataFileLoad loaded = LoadDataFile(instrument_.Store(), PathOf(fileToLoad_));
    window_.SetWaitCursor(false);
    // A failed load changes no units, time text or layout, and goes straight to the restart at the
    // end.
    if (!loaded.ok) {
        // An unknown first line reads "Invalid Korvalin Software File Type"; a unit header that
        // is not a number says which value and line.
        prompts_.Error(QString::fromStdString(loaded.message));
    } else {
        // A file without a unit header leaves the units alone. ApplyFileUnits gets the settings
        // and unit state along with the demonstration flag, and the box is rewritten only when it
        // returns true.
        if (loaded.units &&
            ApplyFileUnits(*loaded.units, instrument_.Dispatch().DemoMode(), settings_, units_)) {
            ui_.UnitsBox->setText(QString::fromStdString(settings_.units));
        }
        ui_.TimeText2->setText(kLoadedTime);
        const auto kind = static_cast<DataFileKind>(loaded.kind);
        prompts_.Information(LoadedMessage(kind));
        // The samples read before the reading stopped are kept; the user learns why the rest
        // were not.
        if (!loaded.message.empty()) {
            prompts_.Information(QString::fromStdString(loaded.message));
        }
        // Only these two kinds enable the plot type choice; the others leave the group as it was.
        if (kind == DataFileKind::EncoderSignal || kind == DataFileKind::PositionVelocity) {
            ui_.PlotTypeGroup->setEnabled(true);
        }
        // The dispatcher learns of the new view before the window lays it out, and Stop comes
        // after both so that it applies to the loaded view.
        instrument_.Dispatch().ShowLoadedView(ViewOf(kind));
        window_.LayoutView(ViewOf(kind));
        window_.FormActivate();
        // As the Stop button: the loaded view shows its samples stopped.
        window_.Apply(instrument_.Dispatch().Stop());
        // The loaded samples are offered for review, in demonstration mode too: these states
        // stay until the controls' decided states change (RefreshControlStates).
        for (QToolButton* button : {ui_.FastButton, ui_.ReviewButton, ui_.StopButton}) {
            button->setEnabled(true);
        }
    }
    // Runs after a failed load as well.
    window_.UpdateCaption();
    window_.RunCurrentView();
}

void DataFileCommands::PerformClearBuffers(std::int32_t buffer) {
    // A value outside 0 to 4, such as -1 or 5, clears nothing but still runs the view again.
    if (buffer == kAllBuffers) {
        for (const DataFileKind kind : kClearAllOrder) {
            instrument_.Store().ClearDataSet(kind);
        }
        ui_.TimeText2->setText(kClearedTime);
    } else if (buffer >= 0 && buffer < kAllBuffers) {
        const auto kind = static_cast<DataFileKind>(buffer);
        instrument_.Store().ClearDataSet(kind);
        // The time text belongs to the view, so it is reset only when the cleared set is the one
        // shown: clearing buffer 2 while the current view's set is kind 1 leaves it. HasDataSet
        // must be tested first, as DataSetOf is asked only about views that have one.
        if (const MainView view = instrument_.Dispatch().CurrentView();
            HasDataSet(view) && DataSetOf(view) == kind) {
            ui_.TimeText2->setText(kClearedTime);
        }
    }
    window_.UpdateCaption();
    window_.RunCurrentView();
}

}  // namespace korvalin
