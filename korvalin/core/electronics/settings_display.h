#pragma once
// Where the link shows the settings it has read: the interpolation and the frequency (or index
// mode) readouts of the main window. The program implements it with its two boxes.

#include <string_view>

namespace korvalin {

class SettingsDisplay {
  public:
    virtual ~SettingsDisplay() = default;

    virtual void ShowInterpolation(std::string_view text) = 0;
    virtual void ShowFrequency(std::string_view text) = 0;
};

// A display that shows nothing, for links that have no window to write to.
SettingsDisplay& NoSettingsDisplay();

}  // namespace korvalin
