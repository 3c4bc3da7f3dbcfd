/*
 * Gives the reader tests one shared check: a refusal passes, while an accepted record must have a
 * count, selection, CPR and names that agree.
 */
#pragma once
// What every settings record that the reader hands out must satisfy.

#include <gtest/gtest.h>

#include <optional>

#include "core/settings/settings.h"

namespace korvalin::testing_support {

inline void ExpectUsableOrRefused(const std::optional<Settings>& settings) {
    if (!settings) {
        return;
    }
    // These assertions return on failure, so the array access below stays within the table.
    ASSERT_GE(settings->numgratings, 1);
    ASSERT_LE(settings->numgratings, kMaxGratings);
    ASSERT_GE(settings->gratingindex, 0);
    ASSERT_LT(settings->gratingindex, settings->numgratings);
    EXPECT_EQ(settings->currentCpr,
              settings->gratings[static_cast<std::size_t>(settings->gratingindex)]);
    EXPECT_EQ(settings->gratingNames.size(), static_cast<std::size_t>(settings->numgratings));
}

}  // namespace korvalin::testing_support
