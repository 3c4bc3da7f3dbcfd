#include "assistant/assistant_session.h"

#include <utility>

#include "core/report/report_device.h"
#include "core/report/report_summary.h"

namespace korvalin {

AssistantSession::AssistantSession(AssistantWindow& window) : window_(window), views_(window) {}

void AssistantSession::UseProfile(const AcceptanceProfile& profile,
                                  std::vector<std::string> messages) {
    report_.profile = profile;
    report_.profileMessages = std::move(messages);
}

ReportUnits AssistantSession::Units() const {
    return ReportUnitsOf(window_.CurrentSettings(), window_.Units());
}

std::uint8_t AssistantSession::ModelCode() const {
    const ElectronicsLink* link = window_.Device().Link();
    return link != nullptr ? window_.Device().ElectronicsType() : std::uint8_t{0};
}

ReportDevice AssistantSession::DeviceFacts() const {
    const ElectronicsLink* link = window_.Device().Link();
    if (link == nullptr) {
        return {};
    }
    return DescribeDevice(*link, window_.Device().ElectronicsType(),
                          window_.ResolutionReadout().toStdString());
}

void AssistantSession::Abandon() {
    abandoned_ = true;
    views_.Abandon();
}

}  // namespace korvalin
