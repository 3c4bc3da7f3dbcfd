// Random and mutated input for the acceptance profile reader: whatever it is given, it must
// keep every value usable and write a file that reads back to the same profile.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "acceptance_profile_check.h"
#include "core/assistant/acceptance_profile.h"
#include "text_mutation.h"

namespace korvalin {
namespace {

using testing_support::AcceptanceProfileReaderProblem;
using testing_support::MutatedText;

TEST(AcceptanceProfileReaderRobustness, RandomBytes) {
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 3000);
    for (int i = 0; i < 300; ++i) {
        std::string text(length(random), '\0');
        for (char& c : text) {
            c = static_cast<char>(byte(random));
        }
        ASSERT_EQ(AcceptanceProfileReaderProblem(text), "") << "input " << i;
    }
}

TEST(AcceptanceProfileReaderRobustness, MutatedValidFiles) {
    AcceptanceProfile custom;
    custom.offsetPercent = {4.0, 8.0};
    custom.amplitudeRatio = {0.96, 1.04, 0.92, 1.08};
    const std::string valid = AcceptanceProfileText(custom);
    const std::string alphabet = std::string("0123456789-+.eE=# \r\n\tgoodx\xff") + '\0';

    std::mt19937 random(91);
    int clean = 0;
    int reported = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = MutatedText(valid, 1 + i % 3, alphabet, random);
        ASSERT_EQ(AcceptanceProfileReaderProblem(text), "") << text;
        const bool withMessages = !ParseAcceptanceProfile(text).messages.empty();
        clean += withMessages ? 0 : 1;
        reported += withMessages ? 1 : 0;
    }
    // Edits in comments leave the values as they were, edits in values mostly do not: both
    // paths are exercised.
    EXPECT_GT(clean, 0);
    EXPECT_GT(reported, 0);
}

}  // namespace
}  // namespace korvalin
