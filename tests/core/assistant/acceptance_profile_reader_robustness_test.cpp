// Random and mutated input for the acceptance profile reader: whatever it is given, it must
// keep every value usable and write a file that reads back to the same profile.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "acceptance_profile_check.h"
#include "core/assistant/acceptance_profile.h"

namespace korvalin {
namespace {

using testing_support::AcceptanceProfileReaderProblem;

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
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    int clean = 0;
    int reported = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string text = valid;
        const int edits = 1 + i % 3;
        for (int e = 0; e < edits; ++e) {
            std::uniform_int_distribution<std::size_t> at(0, text.size() - 1);
            switch (random() % 3) {
                case 0:
                    text[at(random)] = alphabet[pick(random)];
                    break;
                case 1:
                    text.insert(at(random), 1, alphabet[pick(random)]);
                    break;
                default:
                    text.erase(at(random), 1);
                    break;
            }
        }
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
