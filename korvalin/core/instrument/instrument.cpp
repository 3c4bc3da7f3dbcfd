/*
 * Keeps the store, the link and the acquisition control matched while searches, reconnections and
 * shutdown swap them. The control holds a plain pointer to the link, so whatever replaces either
 * one must end in SetLink. A run on the search's thread empties the link here first, and
 * TakeSearchOutcome or EndSearch puts the resulting one back.
 */
#include "core/instrument/instrument.h"

#include <utility>

#include "core/dispatch/device_control_state.h"
#include "core/threads/worker_thread.h"

namespace korvalin {

Instrument::Instrument(SettingsDisplay& readouts, Clock& clock)
    : clock_(clock), search_(readouts, clock) {
    NewStore();
}

Instrument::~Instrument() {
    search_.Stop();
}

void Instrument::ShowElapsedOn(ElapsedTimeDisplay* elapsed) {
    elapsed_ = elapsed;
    acquisition_->ShowElapsedOn(elapsed_);
}

void Instrument::NewStore() {
    store_ = std::make_unique<AcquisitionStore>();
    acquisition_ = std::make_unique<AcquisitionControl>(*store_, threads_);
    // A fresh control knows neither the display nor the link, so both are handed over again each
    // time the store is replaced.
    acquisition_->ShowElapsedOn(elapsed_);
    acquisition_->SetLink(link_.get());
}

void Instrument::HoldLink(std::unique_ptr<ElectronicsLink> link) {
    link_ = std::move(link);
    acquisition_->SetLink(link_.get());
}

void Instrument::StartSearch(ElectronicsSearch::Callbacks callbacks) {
    // The held link was made with the current store, so it has to go before NewStore frees that
    // store.
    HoldLink(nullptr);
    NewStore();
    search_.Search(*store_, std::move(callbacks));
}

void Instrument::StartReconnection(ElectronicsSearch::Callbacks callbacks) {
    std::unique_ptr<ElectronicsLink> link = std::move(link_);
    // The move has already emptied link_; this call is for the control, which would otherwise keep
    // pointing at a link the search's thread is using.
    HoldLink(nullptr);
    search_.Reconnect(std::move(link), std::move(callbacks));
}

ElectronicsSearch::Outcome Instrument::TakeSearchOutcome() {
    ElectronicsSearch::Outcome outcome = search_.TakeOutcome();
    HoldLink(std::move(outcome.link));
    if (outcome.result.found) {
        electronicsType_ = outcome.result.typeCode;
    }
    return outcome;
}

void Instrument::EndSearch() {
    if (!search_.Underway()) {
        return;
    }
    search_.Stop();
    // Stop must have returned before the outcome is taken, as the run works with the link until
    // then. When a link is already held, the run's own is destroyed at the end of this statement.
    if (std::unique_ptr<ElectronicsLink> link = search_.TakeOutcome().link; link && !link_) {
        HoldLink(std::move(link));
    }
}

PortScanResult Instrument::SearchAllPorts(const PollingCallback& polling) {
    const PortScanResult result =
        ScanForElectronics(link_, *store_, polling, search_.Display(), clock_);
    // The scan works on link_ directly, bypassing HoldLink, so the control's pointer is renewed
    // whether or not anything was found.
    acquisition_->SetLink(link_.get());
    if (result.found) {
        electronicsType_ = result.typeCode;
    }
    return result;
}

bool Instrument::IdentifyOn(std::int32_t port, std::string& foundText) {
    HoldLink(std::make_unique<ElectronicsLink>(*store_, port, search_.Display(), clock_));
    if (link_->Identify(foundText, electronicsType_)) {
        return true;
    }
    link_->Disconnect();
    return false;
}

void Instrument::Disconnect() {
    if (link_) {
        link_->Disconnect();
        HoldLink(nullptr);
    }
}

std::optional<std::int32_t> Instrument::StateFreq() const {
    if (link_) {
        return link_->StateFreq();
    }
    return std::nullopt;
}

void Instrument::ApplyIndexModeZeroRule() {
    if (const std::optional<std::int32_t> stateFreq = StateFreq()) {
        ApplyIndexModeZeroRule(*stateFreq);
    }
}

void Instrument::UsePlotLengths(const Settings& settings) {
    store_->SetPlotLengths(settings.lissplot, settings.signalplot, settings.positionplot);
}

void Instrument::EnsureReplayLengths(const Settings& settings) {
    if (!link_ && !search_.Underway()) {
        UsePlotLengths(settings);
    }
}

void Instrument::ApplyIndexModeZeroRule(std::int32_t stateFreq) {
    if (IndexModeDropsSoftwareZero(electronicsType_, stateFreq)) {
        store_->ClearZero();
    }
}

std::optional<ElectronicsInfo> Instrument::ReadInformation() {
    if (!link_) {
        return std::nullopt;
    }
    ElectronicsInfo info;
    if (!link_->ReadInfo(info.mspVersion, info.version, info.powerOnTime, info.powerOnCycles)) {
        return std::nullopt;
    }
    info.typeCode = electronicsType_;
    info.baudRate = link_->BaudRate();
    info.portNumber = link_->PortNumber();
    return info;
}

bool Instrument::ReleaseAfterWorkers(std::chrono::milliseconds timeout) {
    if (WorkerThread::WaitUntilAllEnded(timeout)) {
        HoldLink(nullptr);
        return true;
    }
    // Freeing them under a running worker would be a use after free.
    [[maybe_unused]] ElectronicsLink* keptLink = link_.release();
    [[maybe_unused]] AcquisitionStore* keptStore = store_.release();
    [[maybe_unused]] AcquisitionControl* keptControl = acquisition_.release();
    // The releases left all three owners null, so this destroys nothing a late worker still uses,
    // and the new control starts with a null link.
    NewStore();
    return false;
}

}  // namespace korvalin
