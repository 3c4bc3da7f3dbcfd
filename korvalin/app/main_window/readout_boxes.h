#pragma once
// The link's settings readouts as the main window shows them: the interpolation and the
// frequency (or index mode) boxes.

#include <string_view>

#include "core/electronics/settings_display.h"

class QLineEdit;

namespace korvalin {

class ReadoutBoxes final : public SettingsDisplay {
  public:
    void Attach(QLineEdit& interpolation, QLineEdit& frequency);

    void ShowInterpolation(std::string_view text) override;
    void ShowFrequency(std::string_view text) override;

  private:
    QLineEdit* interpolation_ = nullptr;
    QLineEdit* frequency_ = nullptr;
};

}  // namespace korvalin
