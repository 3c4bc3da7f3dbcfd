#pragma once
// What the assistant's pages share: the window they drive, its views, the acceptance profile
// they judge by and the report they fill in, page by page. The wizard owns it.

#include <string>
#include <vector>

#include "assistant/assistant_views.h"
#include "assistant/assistant_window.h"
#include "core/assistant/acceptance_profile.h"
#include "core/report/installation_report.h"

namespace korvalin {

class AssistantSession {
  public:
    // The profile is the defaults until the profile's page hands on the one it loaded.
    // `window` must outlive this object.
    explicit AssistantSession(AssistantWindow& window);

    // The window is not the session's: a const session still drives it.
    AssistantWindow& Window() const { return window_; }
    AssistantViews& Views() { return views_; }
    const AssistantViews& Views() const { return views_; }
    InstallationReport& Report() { return report_; }
    const AcceptanceProfile& Profile() const { return report_.profile; }
    // The profile the editor loaded, saved or handed on, with what its file had wrong.
    void UseProfile(const AcceptanceProfile& profile, std::vector<std::string> messages);

    // The user's units as the window shows positions now (the units dialog may change them
    // while the assistant runs).
    ReportUnits Units() const;
    // The electronics' model code, 0 without a link.
    std::uint8_t ModelCode() const;
    // The electronics as the window's readouts show them now; empty without a link.
    ReportDevice DeviceFacts() const;

    // The program ends: the pages ask nothing more of the window.
    void Abandon();
    bool Abandoned() const { return abandoned_; }

  private:
    AssistantWindow& window_;
    AssistantViews views_;
    InstallationReport report_;
    bool abandoned_ = false;
};

}  // namespace korvalin
