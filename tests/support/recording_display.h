#pragma once
// A settings display that remembers what it was shown, in order, as "interpolation:<text>" and
// "frequency:<text>".

#include <string>
#include <string_view>
#include <vector>

#include "core/electronics/settings_display.h"

namespace korvalin::testing_support {

class RecordingDisplay final : public SettingsDisplay {
  public:
    void ShowInterpolation(std::string_view text) override {
        shown.push_back("interpolation:" + std::string(text));
    }
    void ShowFrequency(std::string_view text) override {
        shown.push_back("frequency:" + std::string(text));
    }

    std::vector<std::string> shown;
};

}  // namespace korvalin::testing_support
