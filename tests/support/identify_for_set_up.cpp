/*
 * Stops at the first successful Identify; text and type go into each try as the one before left
 * them.
 */
#include "identify_for_set_up.h"

namespace korvalin::testing_support {

namespace {
constexpr int kTries = 3;
}  // namespace

bool IdentifyForSetUp(ElectronicsLink& link, std::string& text, std::uint8_t& type) {
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (link.Identify(text, type)) {
            return true;
        }
    }
    return false;
}

}  // namespace korvalin::testing_support
