#pragma once
// What the installation assistant asks of the main window. The assistant never talks to the
// electronics: it gives the window the same requests its view keys, Acquire and Stop and its
// device commands give, with their prompts and range rules, and the window's dispatcher performs
// them once the line is free. It reads the samples from the store's rings.

#include <QString>
#include <filesystem>

#include "core/instrument/instrument.h"
#include "core/settings/settings.h"
#include "core/settings/units.h"
#include "core/views/main_view.h"
#include "prompts/user_prompts.h"

namespace korvalin {

class AssistantWindow {
  public:
    virtual ~AssistantWindow() = default;

    virtual Instrument& Device() = 0;
    virtual const Settings& CurrentSettings() const = 0;
    virtual const UnitState& Units() const = 0;
    virtual const std::filesystem::path& SettingsDirectory() const = 0;
    virtual UserPrompts& Prompts() = 0;
    // The resolution readout as the window shows it, e.g. " 5000.00 nanometers".
    virtual QString ResolutionReadout() const = 0;

    // --- Requests, as the window's own controls make them ----------------------------------
    // The View menu's F2 to F5.
    virtual void ShowView(MainView view) = 0;
    // The Acquire and Stop buttons.
    virtual void AcquireView() = 0;
    virtual void StopView() = 0;
    // Search for Electronics.
    virtual void SearchForElectronics() = 0;
    // Settings > Units (F11): the units dialog, which applies and saves its choice itself.
    virtual void ShowUnitsDialog() = 0;
    // The Status and Setup view's commands, each with its prompt.
    virtual void SetInterpolation() = 0;
    virtual void SetOutput() = 0;
    virtual void CenterIndex() = 0;
    // Adaptive Gain and Offset offered to switch the correction on: Enable is selected, so that
    // OK (or Enter) does what the offer said.
    virtual void OfferAdaptiveCorrection() = 0;
    // A section of a help page in the desktop's browser.
    virtual void ShowHelpSection(const QString& page, const QString& anchor) = 0;

    // --- What the window is doing -----------------------------------------------------------
    // Nothing waits in the dispatcher, no view switch settles and no search runs: what was
    // asked last has been done.
    virtual bool RequestsSettled() const = 0;
    // A search or a reconnection runs, or shows what it found.
    virtual bool SearchUnderway() const = 0;
    // Live, with the port open: a command may talk to the electronics.
    virtual bool DeviceReachable() const = 0;
};

}  // namespace korvalin
