#pragma once
// A settings display that a worker thread may write to while its owner's thread is busy with
// other things: while held it keeps the last text of each readout, and Release shows them on the
// real display from the owner's thread. Released, it passes every text straight through, and is
// then used on the owner's thread only.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "core/electronics/settings_display.h"

namespace korvalin {

class HeldSettingsDisplay final : public SettingsDisplay {
  public:
    // `target` is written only on the owner's thread and must outlive this display.
    explicit HeldSettingsDisplay(SettingsDisplay& target) : target_(target) {}

    // Owner's thread. From now on the texts wait here.
    void Hold();
    // Owner's thread. Shows the texts that came meanwhile, then passes them through again.
    void Release();

    void ShowInterpolation(std::string_view text) override;
    void ShowFrequency(std::string_view text) override;

  private:
    // True when the text was kept for later.
    bool Keep(std::optional<std::string>& slot, std::string_view text);

    SettingsDisplay& target_;
    std::mutex mutex_;
    bool held_ = false;
    std::optional<std::string> interpolation_;
    std::optional<std::string> frequency_;
};

}  // namespace korvalin
