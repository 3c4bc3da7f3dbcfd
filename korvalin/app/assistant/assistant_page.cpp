#include "assistant/assistant_page.h"

#include <utility>

namespace korvalin {

AssistantPage::AssistantPage(AssistantSession& session, QString helpAnchor, QWidget* parent)
    : QWizardPage(parent), session_(session), helpAnchor_(std::move(helpAnchor)) {}

}  // namespace korvalin
