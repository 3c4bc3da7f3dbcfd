/*
 * Converts Settings to and from the text of two files: keyed lines followed by one count per
 * grating in the first, one grating name per line in the second. The table kKeyedLines drives both
 * directions by pairing each key with a member of Settings. Reading is all or nothing: one refused
 * line discards the whole result, and LoadSettings then returns the defaults. The reading steps
 * depend on their order, since the grating counts need numgratings from the keyed lines and the
 * names need both.
 */
#include "core/settings/settings_file.h"

#include <algorithm>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "core/text/concat.h"
#include "core/text/number_format.h"
#include "core/text/number_parse.h"
#include "core/text/text_lines.h"
#include "core/text/whole_file.h"

namespace korvalin {
namespace {

// A real number written with this many significant digits.
struct RealField {
    float Settings::*member;
    int digits;
};

// Every digit of a 32-bit count.
constexpr int kCountsDigits = 10;

using FieldRef = std::variant<std::int32_t Settings::*, RealField, std::string Settings::*>;

// The member pointer's type also selects how the value is converted, in ValueText and in
// StoreValue.
struct KeyedLine {
    std::string_view key;
    FieldRef field;
};

// The keyed lines of "korv2.ini" in file order; the writer and the reader both follow it.
const std::array<KeyedLine, 12> kKeyedLines{{
    {"lissplot=", &Settings::lissplot},
    {"positionplot=", RealField{&Settings::positionplot, 15}},
    {"gratingpitch=", RealField{&Settings::gratingpitch, 6}},
    {"encodertype=", &Settings::encodertype},
    {"unittype=", &Settings::unittype},
    {"digits=", &Settings::positionDecimals},
    {"units=", &Settings::units},
    {"signalplot=", &Settings::signalplot},
    {"gratingindex=", &Settings::gratingindex},
    {"encoderplottype=", &Settings::signalsShown},
    {"positionplottype=", &Settings::plotsShown},
    {"numgratings=", &Settings::numgratings},
}};

// Merges several lambdas into one callable for std::visit. A new alternative in FieldRef that no
// lambda accepts then fails to compile instead of being skipped at run time.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets the types of the lambdas be deduced from the braces, as they cannot be written out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

std::string ValueText(const Settings& settings, const FieldRef& field) {
    return std::visit(
        Overloaded{
            [&](std::int32_t Settings::*member) { return FormatInteger(settings.*member); },
            [&](const RealField& real) {
                return FormatGeneral(settings.*(real.member), real.digits);
            },
            [&](std::string Settings::*member) { return settings.*member; },
        },
        field);
}

// A number that does not parse leaves its member untouched and returns false. A string accepts
// whatever is there, even nothing, so the units line is never refused.
bool StoreValue(Settings& settings, const FieldRef& field, std::string_view text) {
    return std::visit(Overloaded{
                          [&](std::int32_t Settings::*member) {
                              const auto value = ParseInt32(text);
                              if (value) {
                                  settings.*member = *value;
                              }
                              return value.has_value();
                          },
                          [&](const RealField& real) {
                              const auto value = ParseFloat32(text);
                              if (value) {
                                  settings.*(real.member) = *value;
                              }
                              return value.has_value();
                          },
                          [&](std::string Settings::*member) {
                              settings.*member = std::string(text);
                              return true;
                          },
                      },
                      field);
}

// Blanks go from the whole line, so that "lissplot = 79" has its value right behind the key, where
// AfterKey cuts. Blanks within a value go too.
std::string WithoutSpaces(std::string_view line) {
    std::string text(line);
    std::erase(text, ' ');
    return text;
}

// A line too short for its key leaves nothing to convert, which numbers refuse.
std::string_view AfterKey(std::string_view line, std::size_t keyLength) {
    return line.size() > keyLength ? line.substr(keyLength) : std::string_view{};
}

int GratingCountToWrite(const Settings& settings) {
    return std::clamp(settings.numgratings, 0, kMaxGratings);
}

// Lines are matched by position: only the length of the key is used, to find where the value
// starts. A reordered table would therefore read values into the wrong members. The caller must
// have made sure that there is a line for each table entry.
bool ReadKeyedLines(const std::vector<std::string>& lines, Settings& settings) {
    for (std::size_t i = 0; i < kKeyedLines.size(); ++i) {
        const std::string line = WithoutSpaces(lines[i]);
        if (!StoreValue(settings, kKeyedLines[i].field,
                        AfterKey(line, kKeyedLines[i].key.size()))) {
            return false;
        }
    }
    return true;
}

// Grating lines keep their blanks; the number parser only allows them around the digits.
bool ReadGratings(const std::vector<std::string>& lines, Settings& settings) {
    // Has to come before the cast and the loop: a negative count would become a huge size, and one
    // above kMaxGratings would write past the end of the array.
    if (settings.numgratings < 0 || settings.numgratings > kMaxGratings) {
        return false;
    }
    const auto count = static_cast<std::size_t>(settings.numgratings);
    // Five gratings need at least 12 + 5 = 17 lines; lines after those are ignored.
    if (lines.size() < kKeyedLines.size() + count) {
        return false;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const auto value = ParseUInt32(lines[kKeyedLines.size() + k]);
        if (!value) {
            return false;
        }
        settings.gratings[k] = *value;
    }
    // The index must be below the count, so a file with no gratings is refused whatever its index.
    if (settings.gratingindex < 0 || settings.gratingindex >= settings.numgratings) {
        return false;
    }
    // The file has no line for currentCpr; it follows from the selected grating, whose index has
    // just been checked.
    settings.currentCpr = settings.gratings[static_cast<std::size_t>(settings.gratingindex)];
    return true;
}

// A grating the names file leaves out: its standard name when it is the standard grating of its
// place, otherwise its counts (the size of a user's grating was only in the lost name).
std::string NameOfUnnamedGrating(std::size_t index, std::uint32_t countsPerRevolution) {
    // Place and counts must both match: 16384 at index 1 gets its standard name, but at index 0 it
    // becomes " 16,384 CPR at x4 interp".
    if (index < kStandardGratings.size() &&
        kStandardGratings[index].countsPerRevolution == countsPerRevolution) {
        return std::string(kStandardGratings[index].name);
    }
    return Concat({" ", FormatNumber(countsPerRevolution, kCountsDigits, 0), " CPR at x4 interp"});
}

// The units dialog lists, selects and saves the gratings by the index of their names, so the two
// lists must agree: a name without a grating goes, a grating without a name gets one.
bool ReadGratingNames(std::string_view gratingText, Settings& settings) {
    std::vector<std::string> names = SplitLines(gratingText);
    // Too many names for any list refuse the files, whereas a surplus within kMaxGratings is only
    // trimmed below.
    if (names.size() > static_cast<std::size_t>(kMaxGratings)) {
        return false;
    }
    const auto count = static_cast<std::size_t>(settings.numgratings);
    // With four gratings, six names are cut to the first four, and two names are completed with
    // one for index 2 and one for index 3.
    if (names.size() > count) {
        names.resize(count);
    }
    for (std::size_t k = names.size(); k < count; ++k) {
        names.push_back(NameOfUnnamedGrating(k, settings.gratings[k]));
    }
    settings.gratingNames = std::move(names);
    return true;
}

}  // namespace

std::optional<Settings> ParseSettingsFiles(std::string_view settingsText,
                                           std::string_view gratingText) {
    const std::vector<std::string> lines = SplitLines(settingsText);
    Settings settings;
    // The size test must stay first, as ReadKeyedLines indexes the lines without checking. The
    // other calls run left to right, each using what the one before has stored.
    if (lines.size() < kKeyedLines.size() || !ReadKeyedLines(lines, settings) ||
        !ReadGratings(lines, settings) || !ReadGratingNames(gratingText, settings)) {
        return std::nullopt;
    }
    return settings;
}

std::string SettingsFileText(const Settings& settings) {
    // The copy carries the clamped count, so the numgratings line agrees with the number of
    // grating lines that follow: a count of 150 writes 100 in both places.
    Settings written = settings;
    written.numgratings = GratingCountToWrite(settings);
    std::vector<std::string> lines;
    for (const KeyedLine& line : kKeyedLines) {
        lines.push_back(std::string(line.key) + ValueText(written, line.field));
    }
    for (int k = 0; k < written.numgratings; ++k) {
        lines.push_back(FormatInteger(settings.gratings[static_cast<std::size_t>(k)]));
    }
    return JoinLinesCrLf(lines);
}

std::string GratingFileText(const Settings& settings) {
    // Capped at the number of names ReadGratingNames accepts. The list is not matched to
    // numgratings here, because reading does that.
    std::vector<std::string> names = settings.gratingNames;
    if (names.size() > static_cast<std::size_t>(kMaxGratings)) {
        names.resize(static_cast<std::size_t>(kMaxGratings));
    }
    return JoinLinesCrLf(names);
}

Settings LoadSettings(const std::filesystem::path& directory) {
    // With an empty directory the file names alone would be left as relative paths, and the files
    // would be sought in the working directory.
    if (directory.empty()) {
        return Settings{};
    }
    const auto settingsText = ReadWholeFile(directory / kSettingsFileName, kMaxSettingsFileBytes);
    if (!settingsText) {
        return Settings{};
    }
    // Both files are needed: when this one cannot be read, the settings text already loaded is
    // dropped too and everything is at its default.
    const auto gratingText = ReadWholeFile(directory / kGratingFileName, kMaxSettingsFileBytes);
    if (!gratingText) {
        return Settings{};
    }
    return ParseSettingsFiles(*settingsText, *gratingText).value_or(Settings{});
}

bool SaveSettings(const std::filesystem::path& directory, const Settings& settings) {
    std::error_code error;
    if (directory.empty()) {
        return false;
    }
    // A directory that already exists is not an error here, and with the error code a failure is
    // returned instead of thrown.
    std::filesystem::create_directories(directory, error);
    if (error) {
        return false;
    }
    // Each file is replaced on its own, and the names only after the settings have succeeded. If
    // the second step fails, new settings stand beside old names, and the next load fits the
    // number of names to the count.
    return ReplaceFileAtomically(directory / kSettingsFileName, SettingsFileText(settings)) &&
           ReplaceFileAtomically(directory / kGratingFileName, GratingFileText(settings));
}

}  // namespace korvalin
