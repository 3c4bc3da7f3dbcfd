// Random and mutated input for the settings reader: it must refuse or return settings whose
// grating selection stays inside the table, and never crash.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/settings/settings_file.h"
#include "settings_invariants.h"
#include "text_mutation.h"

namespace korvalin {
namespace {

using testing_support::ExpectUsableOrRefused;
using testing_support::MutatedText;

TEST(SettingsReaderRobustness, RandomBytes) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 3000);
    for (int i = 0; i < 500; ++i) {
        std::string settingsText(length(random), '\0');
        std::string gratingText(length(random) / 10, '\0');
        for (char& c : settingsText) {
            c = static_cast<char>(byte(random));
        }
        for (char& c : gratingText) {
            c = static_cast<char>(byte(random));
        }
        ExpectUsableOrRefused(ParseSettingsFiles(settingsText, gratingText));
    }
}

TEST(SettingsReaderRobustness, MutatedValidFiles) {
    Settings custom;
    custom.numgratings = 6;
    custom.gratings[4] = 40000;
    custom.gratings[5] = 123456;
    custom.gratingindex = 5;
    const std::string valid = SettingsFileText(custom);
    const std::string names = GratingFileText(custom);
    const std::string alphabet = "0123456789-+.eE= \r\n\t\x00\xff";

    std::mt19937 random(678);
    int accepted = 0;
    for (int i = 0; i < 3000; ++i) {
        const std::string text = MutatedText(valid, 1 + i % 3, alphabet, random);
        const auto result = ParseSettingsFiles(text, names);
        accepted += result.has_value();
        ExpectUsableOrRefused(result);
    }
    // Mutations inside values mostly leave a readable file, so both paths are exercised.
    EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace korvalin
