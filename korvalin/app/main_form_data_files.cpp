// Saving, loading and clearing the data sets.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <filesystem>
#include <utility>

#include "data_file_dialogs.h"
#include "korvalin/data_file_io.h"
#include "korvalin/file_units.h"
#include "main_form.h"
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

void TMainForm::ConnectDataFileCommands() {
    const std::pair<QAction*, MainView> saveItems[] = {
        {ui_->StatusandSetup1, MainView::StatusAndSetup},
        {ui_->EncoderSignal1, MainView::EncoderSignal},
        {ui_->SignalStrengthData1, MainView::SignalStrength},
        {ui_->PositionandVelocityData1, MainView::EncoderPosition},
    };
    for (const auto& [item, dataSet] : saveItems) {
        connect(item, &QAction::triggered, this, [this, view = dataSet] {
            Apply(instrument_.Dispatch().RequestSave(view, request_interval::kSaveData));
        });
    }
    connect(ui_->Loaddata1, &QAction::triggered, this, &TMainForm::LoadData);
    const std::pair<QAction*, std::int32_t> clearItems[] = {
        {ui_->SetupandStatus1, 0}, {ui_->EncoderSignal2, 1},
        {ui_->SignalStrength1, 2}, {ui_->EncoderPositionandVelocity1, 3},
        {ui_->All1, kAllBuffers},
    };
    for (const auto& [item, buffer] : clearItems) {
        connect(item, &QAction::triggered, this, [this, which = buffer] {
            Request(PendingAction::ClearBuffers, request_interval::kClearBuffers, which);
        });
    }
}

void TMainForm::EnsureReplayLengths() {
    // During a search the store is the search's; electronics found bring the lengths along.
    if (!instrument_.Link() && !instrument_.Search().Underway()) {
        instrument_.Store().SetPlotLengths(settings_.lissplot, settings_.signalplot,
                                           settings_.positionplot);
    }
}

void TMainForm::PerformSaveData() {
    if (const MainView dataSet = instrument_.Dispatch().CurrentView(); HasDataSet(dataSet)) {
        const DataFileKind kind = DataSetOf(dataSet);
        if (const std::optional<QString> file = prompts_->SaveFile(SaveDialogFor(kind))) {
            SetWaitCursor(true);
            EnsureReplayLengths();
            const DataFileSave saved =
                SaveDataFile(kind, instrument_.Store(), PathOf(*file), settings_.units,
                             units_.unitsPerStep, units_.countsScale);
            SetWaitCursor(false);
            if (!saved.ok) {
                prompts_->Error(QString::fromStdString(saved.message));
            }
        }
    }
    SetWaitCursor(false);
    Apply(instrument_.Dispatch().Saved());
}

void TMainForm::LoadData() {
    const std::optional<QString> file = prompts_->OpenFile(LoadDialog());
    if (!file) {
        return;
    }
    fileToLoad_ = *file;
    Request(PendingAction::LoadData, request_interval::kLoadData);
}

void TMainForm::PerformLoadData() {
    EnsureReplayLengths();
    SetWaitCursor(true);
    const DataFileLoad loaded = LoadDataFile(instrument_.Store(), PathOf(fileToLoad_));
    SetWaitCursor(false);
    if (!loaded.ok) {
        // An unknown first line reads "Invalid Korvalin Software File Type"; a unit header that
        // is not a number says which value and line.
        prompts_->Error(QString::fromStdString(loaded.message));
    } else {
        if (loaded.units &&
            ApplyFileUnits(*loaded.units, instrument_.Dispatch().DemoMode(), settings_, units_)) {
            ui_->UnitsBox->setText(QString::fromStdString(settings_.units));
        }
        ui_->TimeText2->setText(kLoadedTime);
        const auto kind = static_cast<DataFileKind>(loaded.kind);
        prompts_->Information(LoadedMessage(kind));
        // The samples read before the reading stopped are kept; the user learns why the rest
        // were not.
        if (!loaded.message.empty()) {
            prompts_->Information(QString::fromStdString(loaded.message));
        }
        if (kind == DataFileKind::EncoderSignal || kind == DataFileKind::PositionVelocity) {
            ui_->PlotTypeGroup->setEnabled(true);
        }
        instrument_.Dispatch().ShowLoadedView(ViewOf(kind));
        LayoutView(ViewOf(kind));
        FormActivate();
        StopButtonClick();
        // The loaded samples are offered for review, in demonstration mode too: these states
        // stay until the controls' decided states change (RefreshControlStates).
        for (QToolButton* button : {ui_->FastButton, ui_->ReviewButton, ui_->StopButton}) {
            button->setEnabled(true);
        }
    }
    UpdateCaption();
    RunCurrentView();
}

void TMainForm::PerformClearBuffers(std::int32_t buffer) {
    if (buffer == kAllBuffers) {
        for (const DataFileKind kind : kClearAllOrder) {
            instrument_.Store().ClearDataSet(kind);
        }
        ui_->TimeText2->setText(kClearedTime);
    } else if (buffer >= 0 && buffer < kAllBuffers) {
        const auto kind = static_cast<DataFileKind>(buffer);
        instrument_.Store().ClearDataSet(kind);
        if (const MainView view = instrument_.Dispatch().CurrentView();
            HasDataSet(view) && DataSetOf(view) == kind) {
            ui_->TimeText2->setText(kClearedTime);
        }
    }
    UpdateCaption();
    RunCurrentView();
}

}  // namespace korvalin
