/*
 * Turns the outcome of an index search into a verdict, with a position on success or a message for
 * the user otherwise.
 */
#include "core/assistant/index_check.h"

#include "core/text/concat.h"
#include "core/text/number_format.h"

namespace korvalin {
namespace {

// Enough for any time-out the profile allows ("2.5", "600").
constexpr int kSecondsDigits = 6;

}  // namespace

IndexCheck CheckIndex(const IndexSearch& search, const AcceptanceProfile& profile) {
    if (!search.modelHasIndex) {
        return {std::nullopt, std::nullopt,
                "This encoder has no index mark; the index check is skipped."};
    }
    // Centring after 12 s against a limit of 10 s still fails, and the position found is not
    // passed on.
    if (search.centredAt && search.secondsTaken <= profile.indexTimeoutSeconds) {
        return {Verdict::Pass, search.centredAt, {}};
    }
    return {Verdict::Fail, std::nullopt,
            Concat({"The index mark was not found within ",
                    FormatGeneral(profile.indexTimeoutSeconds, kSecondsDigits),
                    " s. Move the read head over the index mark and try again."})};
}

}  // namespace korvalin
