#pragma once
// The data files of the File menu: Save Data of each data set, Load Data and Clear Data Buffers.
// Each waits for the dispatcher, since the store is the view's thread's while it runs; the window
// is asked only to carry out what the dispatcher decided and to show the view that a loaded file
// filled. A file's unit header may change the units, which the window shares with the plots.

#include <QObject>
#include <QString>
#include <cstdint>

#include "core/instrument/instrument.h"
#include "core/settings/settings.h"
#include "core/settings/units.h"
#include "main_window/window_requests.h"
#include "prompts/user_prompts.h"

namespace Ui {
class TMainForm;
}

namespace korvalin {

class DataFileCommands final : public QObject {
    Q_OBJECT

  public:
    // Connects the menu items. Every reference must outlive this object, which `parent` deletes
    // with its children.
    DataFileCommands(QObject& parent, const Ui::TMainForm& ui, Instrument& instrument,
                     UserPrompts& prompts, WindowRequests& window, Settings& settings,
                     UnitState& units);

    // Performed by the dispatcher once the store is free.
    void PerformSaveData();
    void PerformLoadData();
    // `buffer`: a data set in DataFileKind order, or 4 for all of them.
    void PerformClearBuffers(std::int32_t buffer);

  private:
    // The file is chosen at once; it is read once the dispatcher has stopped the view.
    void LoadData();

    const Ui::TMainForm& ui_;
    Instrument& instrument_;
    UserPrompts& prompts_;
    WindowRequests& window_;
    Settings& settings_;
    UnitState& units_;
    QString fileToLoad_;
};

}  // namespace korvalin
