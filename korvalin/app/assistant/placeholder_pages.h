#pragma once
// PLACEHOLDERS, to be replaced: the report page and the acceptance-profile editor page are being
// written apart from the rest of the assistant. Until they arrive these two pages hold their
// places in the wizard, so that its page order, its Help sections and its end are in place: the
// report placeholder lists the summary rows, the profile placeholder names the profile file.

#include "assistant/assistant_page.h"

class QLabel;

namespace korvalin {

// Stands in for the report page.
class ReportPlaceholderPage final : public AssistantPage {
    Q_OBJECT

  public:
    ReportPlaceholderPage(AssistantSession& session, QWidget* parent = nullptr);
    void initializePage() override;
    void Arrive() override;

  private:
    QLabel* summary_ = nullptr;
};

// Stands in for the acceptance-profile editor page.
class ProfilePlaceholderPage final : public AssistantPage {
    Q_OBJECT

  public:
    ProfilePlaceholderPage(AssistantSession& session, QWidget* parent = nullptr);
    void Arrive() override;
};

}  // namespace korvalin
