#pragma once
// The index search: the read head is moved over the index mark until the electronics report it
// centred, within the acceptance profile's time-out.

#include <cstdint>
#include <optional>
#include <string>

#include "core/assistant/acceptance_profile.h"
#include "core/assistant/verdict.h"

namespace korvalin {

struct IndexSearch {
    bool modelHasIndex = true;              // false: nothing to search for
    std::optional<std::int32_t> centredAt;  // the position recorded when centred; none: not found
    double secondsTaken = 0.0;              // until centred, or until the search was given up
};

struct IndexCheck {
    std::optional<Verdict> verdict;        // none: the model has no index, the check is skipped
    std::optional<std::int32_t> position;  // with Pass: where the index was centred
    std::string message;                   // for the user, with Fail and when skipped
};

// Pass when centred within the time-out (the time-out itself included); Fail otherwise.
IndexCheck CheckIndex(const IndexSearch& search, const AcceptanceProfile& profile);

}  // namespace korvalin
