#pragma once
// The electronics as the program holds them: the data store the threads fill, the link to the
// electronics found (none in demonstration mode and before a search), the thread table and the
// hand-over of the line, the dispatcher of the user's requests, and the search with the
// reconnection. The window shows it and korvalinctl drives it; neither keeps any of it apart.
//
// Main thread only (the thread that owns this object), except what the search's own thread and
// the acquisition threads do with the parts they are handed.
//
//   Instrument instrument(readouts, clock);
//   instrument.Threads().Set(DataFileKind::SetupStatus, ...);   // the views' threads
//   instrument.StartSearch(callbacks);  ...  instrument.TakeSearchOutcome();
//   instrument.Acquisition().ControlAcquisition(view, action);

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/acquisition/acquisition_control.h"
#include "core/acquisition/acquisition_store.h"
#include "core/acquisition/acquisition_threads.h"
#include "core/commands/electronics_info.h"
#include "core/dispatch/dispatcher.h"
#include "core/electronics/electronics_link.h"
#include "core/electronics/electronics_search.h"
#include "core/electronics/port_scan.h"
#include "core/electronics/settings_display.h"
#include "core/settings/settings.h"
#include "core/time/clock.h"

namespace korvalin {

class Instrument {
  public:
    // Every link made shows its settings readouts on `readouts`, on this thread; waits run on
    // `clock`. Both must outlive this object.
    explicit Instrument(SettingsDisplay& readouts = NoSettingsDisplay(),
                        Clock& clock = DefaultClock());
    ~Instrument();
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;

    // --- The parts -------------------------------------------------------------------------
    // Never null; a search and a lost shutdown replace it.
    AcquisitionStore& Store() { return *store_; }
    const AcquisitionStore& Store() const { return *store_; }
    // Where the line's hand-over gets each view's thread.
    AcquisitionThreadTable& Threads() { return threads_; }
    AcquisitionControl& Acquisition() { return *acquisition_; }
    Dispatcher& Dispatch() { return dispatcher_; }
    const Dispatcher& Dispatch() const { return dispatcher_; }
    ElectronicsSearch& Search() { return search_; }
    const ElectronicsSearch& Search() const { return search_; }
    // The identified electronics' link, or the last one tried; null before a search, during a
    // search or reconnection, and after a failed shutdown.
    ElectronicsLink* Link() { return link_.get(); }
    const ElectronicsLink* Link() const { return link_.get(); }
    // The model found last (0 before the first).
    const std::uint8_t& ElectronicsType() const { return electronicsType_; }
    // Where stops and review steps show the elapsed time (none: nowhere); it must outlive this
    // object or be replaced first.
    void ShowElapsedOn(ElapsedTimeDisplay* elapsed);

    // --- Search and reconnection on the search's thread ------------------------------------
    // From empty data sets: the old link goes unclosed (the search's first port replaces it)
    // and the store is new. No worker may hold the line.
    void StartSearch(ElectronicsSearch::Callbacks callbacks);
    // The link goes to the search's thread until the identification is over; meanwhile there is
    // none here, so nothing starts on the line.
    void StartReconnection(ElectronicsSearch::Callbacks callbacks);
    // After the run has told it finished: its link becomes this object's, and what it found
    // the model. The outcome's own link is empty.
    ElectronicsSearch::Outcome TakeSearchOutcome();
    // Stops a run underway after its current port, waits for it, and keeps its link unless a
    // link is held already.
    void EndSearch();

    // --- The same, on this thread (korvalinctl) --------------------------------------------
    PortScanResult SearchAllPorts(const PollingCallback& polling);
    // Identifies the electronics on one port; on failure the port is closed again.
    bool IdentifyOn(std::int32_t port, std::string& foundText);

    // Closes the port and lets the link go.
    void Disconnect();

    // --- Commands --------------------------------------------------------------------------
    // The frequency/state register as the link last read it; nothing without a link.
    std::optional<std::int32_t> StateFreq() const;
    // An index-mode model set to or found in an index mode other than "no change": the software
    // zero goes, as the position word moves at the index. Without an argument, the mode the
    // electronics last reported (nothing without a link).
    void ApplyIndexModeZeroRule(std::int32_t stateFreq);
    void ApplyIndexModeZeroRule();

    // The plots' lengths of `settings` on the data store.
    void UsePlotLengths(const Settings& settings);
    // Data loaded, saved or shown before any electronics were found use the plot lengths of
    // `settings`. During a search the store is the search's, and electronics found bring the
    // lengths along.
    void EnsureReplayLengths(const Settings& settings);
    // The information command's figures with where the link talks; nothing when a read fails
    // or no link is held.
    std::optional<ElectronicsInfo> ReadInformation();

    // --- The end ---------------------------------------------------------------------------
    // No thread starts from now on; the running one is asked to stop.
    void RequestFinalStop() { acquisition_->RequestFinalStop(); }
    // After every worker has ended, the link goes (its port stays as it is). A worker that did
    // not end within `timeout` keeps the link and the store, which are then never freed: the
    // process ends anyway, and a new empty store takes their place. False in that case.
    bool ReleaseAfterWorkers(std::chrono::milliseconds timeout);

  private:
    void NewStore();
    void HoldLink(std::unique_ptr<ElectronicsLink> link);

    Clock& clock_;
    AcquisitionThreadTable threads_;
    ElapsedTimeDisplay* elapsed_ = nullptr;
    std::unique_ptr<AcquisitionStore> store_;
    std::unique_ptr<AcquisitionControl> acquisition_;
    std::unique_ptr<ElectronicsLink> link_;
    std::uint8_t electronicsType_ = 0;
    Dispatcher dispatcher_;
    // Last, so that its thread is joined before the rest goes.
    ElectronicsSearch search_;
};

}  // namespace korvalin
