/*
 * Supplies a display that discards both texts: one static object, made on first use and shared by
 * all callers.
 */
#include "core/electronics/settings_display.h"

namespace korvalin {

namespace {

class Nowhere final : public SettingsDisplay {
  public:
    void ShowInterpolation(std::string_view) override {}
    void ShowFrequency(std::string_view) override {}
};

}  // namespace

SettingsDisplay& NoSettingsDisplay() {
    static Nowhere nowhere;
    return nowhere;
}

}  // namespace korvalin
