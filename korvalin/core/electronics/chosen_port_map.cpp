/*
 * Turns a port choice into an environment variable's value and remembers two things between calls:
 * what the variable held before the first choice, and what was last written. Comparing the
 * variable with the latter tells an own value from one set outside.
 */
#include "core/electronics/chosen_port_map.h"

#include <cstdlib>

#include "core/threads/main_thread_check.h"

namespace korvalin {
namespace {

std::optional<std::string> PortMapVariableValue() {
    if (const char* value = std::getenv(kPortMapVariable)) {
        return std::string(value);
    }
    return std::nullopt;
}

void SetPortMapVariable(const std::optional<std::string>& value) {
    if (value) {
        ::setenv(kPortMapVariable, value->c_str(), 1);
    } else {
        ::unsetenv(kPortMapVariable);
    }
}

}  // namespace

std::string ChosenPortMapValue(const std::string& device) {
    return "1=" + device;
}

ChosenPortMap::~ChosenPortMap() {
    Apply({});
}

std::optional<std::string> ChosenPortMap::OutsideMap() const {
    if (!outsideMapWins_) {
        return std::nullopt;
    }
    std::optional<std::string> current = PortMapVariableValue();
    if (current && applied_ && *current == *applied_) {
        return std::nullopt;  // our own
    }
    return current;
}

bool ChosenPortMap::Apply(const PortChoice& choice) {
    AssertMainThread();
    if (OutsideMap()) {
        return false;
    }
    const std::optional<std::string> current = PortMapVariableValue();
    if (choice.Automatic()) {
        if (!applied_) {
            return false;
        }
        applied_.reset();
        SetPortMapVariable(before_);
        // The variable was read before the write above, so this compares the old value with the
        // restored one.
        return current != before_;
    }
    const std::string wanted = ChosenPortMapValue(choice.device);
    // Only the first choice records the earlier value. On a change from ttyUSB0 to ttyUSB1 the
    // variable already holds our "1=/dev/ttyUSB0", which must not become the value to restore.
    if (!applied_) {
        before_ = current;
    }
    applied_ = wanted;
    SetPortMapVariable(wanted);
    return current != wanted;
}

}  // namespace korvalin
