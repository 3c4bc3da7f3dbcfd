#include "assistant/assistant_page.h"

namespace korvalin {

AssistantPage::AssistantPage(AssistantSession& session, QWidget* parent)
    : QWizardPage(parent), session_(session) {}

}  // namespace korvalin
