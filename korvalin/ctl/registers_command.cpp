// registers: the engineering display's twenty values, read once in the order of one refresh.

#include <cctype>

#include "core/engineering/engineering_registers.h"
#include "ctl_failure.h"
#include "one_shot_commands.h"

namespace korvalin::ctl {
namespace {

// "Positive Index Window Edge" -> "positive_index_window_edge", "X  A/D" -> "x_a_d".
std::string JsonKey(std::string_view label) {
    std::string key;
    for (const char c : label) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!key.empty() && key.back() != '_') {
            key += '_';
        }
    }
    if (!key.empty() && key.back() == '_') {
        key.pop_back();
    }
    return key;
}

// The engineering display drops a refresh that failed anywhere and gives up at the fourth
// failure in a row; one late answer on a busy line does not fail the command either.
constexpr int kRefreshAttempts = 4;

EngineeringRefresh ReadCompleteRefresh(int port) {
    EngineeringRefresh refresh = ReadEngineeringRefresh(port);
    for (int attempt = 1; attempt < kRefreshAttempts && !refresh.Complete(); ++attempt) {
        refresh = ReadEngineeringRefresh(port);
    }
    return refresh;
}

}  // namespace

Report RegistersCommand(Connection& connection) {
    const EngineeringRefresh refresh = ReadCompleteRefresh(connection.Link().PortNumber());
    if (!refresh.Complete()) {
        CommunicationFailed("The electronics did not answer the read of " +
                            std::string(kEngineeringItems[*refresh.failedItem].label) + ".");
    }
    const EngineeringTexts texts = EngineeringHexTexts(refresh.values);
    Report report;
    for (std::size_t item = 0; item < kEngineeringItemCount; ++item) {
        const std::string_view label = kEngineeringItems[item].label;
        report.Add(JsonKey(label), std::string(label), texts[item]);
    }
    return report;
}

}  // namespace korvalin::ctl
