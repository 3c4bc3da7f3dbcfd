#pragma once
// Random edits of a valid file text, for the readers' robustness tests: each edit replaces,
// inserts or removes one character, the new ones taken from `alphabet`.

#include <random>
#include <string>

namespace korvalin::testing_support {

inline std::string MutatedText(std::string text, int edits, const std::string& alphabet,
                               std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (; edits > 0; --edits) {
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
    return text;
}

}  // namespace korvalin::testing_support
