// libFuzzer entry for the settings reader. The input up to its first 0x00 byte is
// "korv2.ini", the rest "grating2.ini". Whatever the reader accepts must keep the grating
// selection inside the table, read back after writing, and be stable from the first rewrite on
// (the pitch keeps only 6 digits, so the first rewrite may round it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "core/settings/settings_file.h"

namespace {

std::optional<korvalin::Settings> RoundTrip(const korvalin::Settings& settings) {
    return korvalin::ParseSettingsFiles(korvalin::SettingsFileText(settings),
                                        korvalin::GratingFileText(settings));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string_view settingsText = input.substr(0, split);
    const std::string_view gratingText =
        split == std::string_view::npos ? std::string_view{} : input.substr(split + 1);

    const auto settings = korvalin::ParseSettingsFiles(settingsText, gratingText);
    if (!settings) {
        return 0;
    }
    const auto index = settings->gratingindex;
    if (settings->numgratings < 1 || settings->numgratings > korvalin::kMaxGratings || index < 0 ||
        index >= settings->numgratings ||
        settings->currentCpr != settings->gratings[static_cast<std::size_t>(index)] ||
        settings->gratingNames.size() > static_cast<std::size_t>(korvalin::kMaxGratings)) {
        std::abort();
    }
    const auto rewritten = RoundTrip(*settings);
    if (!rewritten || RoundTrip(*rewritten) != rewritten) {
        std::abort();
    }
    return 0;
}
