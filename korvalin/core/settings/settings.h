#pragma once
// The user's persistent choices: plot lengths, encoder units and the rotary grating list.
// A default-constructed Settings holds the defaults.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace korvalin {

enum class EncoderUnitType : std::int32_t { Linear = 0, Rotary = 1, Counts = 2 };

inline constexpr int kMaxGratings = 100;

struct StandardGrating {
    std::uint32_t countsPerRevolution;  // at x4 interpolation
    std::string_view name;
};

// Built-in rotary gratings, always the first entries of the list.
inline constexpr std::array<StandardGrating, 4> kStandardGratings{{
    {10000, " 19.05mm - 10,000 CPR at x4 interp"},
    {16384, " 31.75mm - 16,384 CPR at x4 interp"},
    {32768, " 57.15mm - 32,768 CPR at x4 interp"},
    {65536, " 107.95mm - 65,536 CPR at x4 interp"},
}};

std::array<std::uint32_t, kMaxGratings> StandardGratingTable();
std::vector<std::string> StandardGratingNames();

struct Settings {
    std::int32_t lissplot = 79;    // points of the encoder signal plot
    float positionplot = 4.0f;     // seconds of the position plot
    float gratingpitch = 20.0f;    // linear grating pitch, micrometres
    std::int32_t encodertype = 2;  // EncoderUnitType
    std::int32_t unittype = 0;     // index into the unit table of encodertype
    std::int32_t positionDecimals = 0;
    std::string units = "counts";
    std::int32_t signalplot = 119;  // points of the signal strength plot
    std::int32_t gratingindex = 0;  // selected entry of gratings
    std::int32_t signalsShown = 2;  // 0 pre-processed, 1 processed, 2 both
    std::int32_t plotsShown = 0;    // 0 position, 1 velocity, 2 both
    std::int32_t numgratings = static_cast<std::int32_t>(kStandardGratings.size());
    std::array<std::uint32_t, kMaxGratings> gratings = StandardGratingTable();
    std::vector<std::string> gratingNames = StandardGratingNames();
    std::uint32_t currentCpr = kStandardGratings[0].countsPerRevolution;

    bool operator==(const Settings&) const = default;
};

}  // namespace korvalin
