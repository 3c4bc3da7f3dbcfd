/*
 * Holds the table of port settings and turns text into changes of a PortSettings. Each row pairs a
 * description with a function that parses, checks and stores one value. Small factories make these
 * functions for plain numbers, switches, times and stretches, while values with a form of their
 * own have a function each. The command line, port arguments and control lines all end in
 * applySetting, so a value is read the same way wherever it is given. A refused value leaves the
 * target as it was.
 */
#include "settings.h"

#include <array>
#include <charconv>
#include <functional>
#include <string>
#include <vector>

#include "korvalin_sim/models.h"

namespace korvalin::sim::tool {

namespace {

using Error = std::optional<std::string>;

// Empty parts are kept and there is always at least one: "a::b" gives "a", "" and "b", and an
// empty text gives one empty part. Callers rely on this to use the first part without a test. The
// parts are views into the text.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // At the last part the end is npos and the length becomes huge; substr limits it to what
        // is left.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Reads the whole text or nothing: "20um" is refused because parsing stops at the "u". The copy
// also supplies the terminating zero that strtod needs and a view does not promise.
std::optional<double> toDouble(std::string_view text) {
    // strtod via std::string: from_chars for double is not everywhere yet.
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    // An empty text needs its own test, since strtod then stops at the start, which is also the
    // end.
    if (copy.empty() || end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

// Decimal, or hexadecimal after 0x: "0x0210" gives 528, while "0210" gives 210. A plus sign,
// trailing characters and a number too large for a long are refused.
std::optional<long> toInteger(std::string_view text) {
    int base = 10;
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The emptiness is tested after the prefix is removed, so a bare "0x" is refused too.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Numbers separated by ':'; exactly `count` of them.
std::optional<std::vector<double>> numbers(std::string_view text, std::size_t count) {
    const auto parts = split(text, ':');
    if (parts.size() != count) {
        return std::nullopt;
    }
    std::vector<double> values;
    for (auto part : parts) {
        auto value = toDouble(part);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

std::string bad(std::string_view name, std::string_view value) {
    return "bad value '" + std::string(value) + "' for " + std::string(name);
}

using Apply = std::function<bool(PortSettings&, std::string_view)>;

// A value that `parse` reads and that lies within [low, high].
template <typename Field, typename Parse, typename Bound>
Apply bounded(Field field, Parse parse, Bound low, Bound high) {
    // Everything is captured by value because the function is stored in the table and outlives
    // this call.
    return [field, parse, low, high](PortSettings& s, std::string_view v) {
        auto value = parse(v);
        // Both limits are allowed values. They are compared in the parser's wide type before the
        // cast, so 0x10000 for a 16-bit word is refused instead of wrapping to 0.
        if (!value || *value < low || *value > high) {
            return false;
        }
        using Target = std::remove_reference_t<decltype(field(s))>;
        // The field function must return a reference into the settings; with a plain copy the
        // assignment would be lost.
        field(s) = static_cast<Target>(*value);
        return true;
    };
}

// Taking the limits as double lets the table write them as whole numbers, although bounded wants
// both of one type.
template <typename Field>
Apply number(Field field, double low, double high) {
    return bounded(field, toDouble, low, high);
}

// The limits are long, and the table uses 0xFFFFFFFF for seeds, which needs a 64-bit long.
template <typename Field>
Apply integer(Field field, long low, long high) {
    return bounded(field, toInteger, low, high);
}

// Only the exact words "on" and "off" are read; "1", "true" and "ON" are refused.
template <typename Field>
Apply flag(Field field) {
    return [field](PortSettings& s, std::string_view v) {
        if (v != "on" && v != "off") {
            return false;
        }
        field(s) = v == "on";
        return true;
    };
}

template <typename Field>
Apply stretch(Field field) {
    return [field](PortSettings& s, std::string_view v) {
        auto values = numbers(v, 3);
        // The start may equal the end but not lie after it, and the factor may be zero.
        // "40:52:0.33" is taken and "52:40:0.33" is refused.
        if (!values || (*values)[1] < (*values)[0] || (*values)[2] < 0.0) {
            return false;
        }
        field(s) = Stretch{(*values)[0], (*values)[1], (*values)[2]};
        return true;
    };
}

template <typename Field>
Apply milliseconds(Field field) {
    return [field](PortSettings& s, std::string_view v) {
        auto value = toInteger(v);
        // The upper limit of 3,600,000 ms is one hour.
        if (!value || *value < 0 || *value > 3'600'000) {
            return false;
        }
        field(s) = Milliseconds(*value);
        return true;
    };
}

// Replaces the whole identity and makes the port standard electronics, whatever kind it had. Order
// therefore matters: a version-word given after the model changes that one value, given before it
// is overwritten.
bool applyModel(PortSettings& s, std::string_view v) {
    auto identity = identityPreset(v);
    if (!identity) {
        return false;
    }
    s.config.identity = *identity;
    s.config.kind = DeviceKind::Standard;
    return true;
}

// Changes the kind alone and leaves the identity in place. A false result is not always an error:
// applyPortArgument then tries the same word as a model.
bool applyKind(PortSettings& s, std::string_view v) {
    static constexpr std::array<std::pair<std::string_view, DeviceKind>, 5> kKinds{{
        {"standard", DeviceKind::Standard},
        {"nira", DeviceKind::Nira},
        {"kesa", DeviceKind::Kesa},
        {"silent", DeviceKind::Silent},
        {"other", DeviceKind::OtherEquipment},
    }};
    for (const auto& [name, kind] : kKinds) {
        if (name == v) {
            s.config.kind = kind;
            return true;
        }
    }
    return false;
}

bool applyBaud(PortSettings& s, std::string_view v) {
    // Compared as text, so another spelling of the same number, such as "0x2580" for 9600, is
    // refused.
    if (v != "38400" && v != "9600") {
        return false;
    }
    s.config.baud = v == "38400" ? 38400 : 9600;
    return true;
}

// Only the figure of the chosen kind is replaced and the other is carried over: "rotary:2048"
// after "linear:10" keeps the pitch of 10.
bool applyScale(PortSettings& s, std::string_view v) {
    const auto parts = split(v, ':');
    if (parts.size() != 2) {
        return false;
    }
    auto& scale = s.config.model.scale;
    if (parts[0] == "linear") {
        auto pitch = toDouble(parts[1]);
        // Zero is refused for the pitch, and likewise for the line count below.
        if (!pitch || *pitch <= 0.0) {
            return false;
        }
        scale = {ScaleKind::Linear, *pitch, scale.linesPerRevolution};
        return true;
    }
    if (parts[0] == "rotary") {
        auto lines = toInteger(parts[1]);
        if (!lines || *lines <= 0 || *lines > 1'000'000) {
            return false;
        }
        scale = {ScaleKind::Rotary, scale.pitchMicrons, static_cast<std::uint32_t>(*lines)};
        return true;
    }
    return false;
}

// The word before the first colon picks the motion and fixes how many numbers must follow. The
// result is built apart and stored at the end, so a bad value leaves the present motion running.
bool applyMotion(PortSettings& s, std::string_view v) {
    const auto colon = v.find(':');
    const auto kind = v.substr(0, colon);
    // Without a colon the rest is empty, which no branch accepts: "still" alone is refused because
    // its position is missing.
    const auto rest = colon == std::string_view::npos ? std::string_view{} : v.substr(colon + 1);
    Motion m;
    if (kind == "still") {
        auto values = numbers(rest, 1);
        if (!values) {
            return false;
        }
        m = {MotionKind::Still, (*values)[0]};
    } else if (kind == "constant") {
        auto values = numbers(rest, 2);
        if (!values) {
            return false;
        }
        m = {MotionKind::Constant, (*values)[0], (*values)[1]};
    } else if (kind == "sweep") {
        auto values = numbers(rest, 3);
        if (!values || (*values)[2] <= 0.0) {
            return false;
        }
        // The zero fills the place of the constant speed, which a sweep does not take:
        // "sweep:0:100:8" becomes start 0, speed 0, span 100 and 8 seconds.
        m = {MotionKind::Sweep, (*values)[0], 0.0, (*values)[1], (*values)[2]};
    } else {
        return false;
    }
    s.config.model.motion = m;
    return true;
}

bool applyIndex(PortSettings& s, std::string_view v) {
    auto values = numbers(v, 2);
    // The width must be above zero; the position may be any number, negative ones included.
    if (!values || (*values)[1] <= 0.0) {
        return false;
    }
    s.config.model.index = {(*values)[0], (*values)[1]};
    return true;
}

// The setting's name before `--version` came to print the tool's version. Inside a port's pairs
// and a control line it always carries "=WORD", so it cannot be mistaken and keeps working.
constexpr std::string_view kOldVersionWordName = "version";
constexpr std::string_view kVersionWordName = "version-word";

// Both lookups below pass through here, so the old name works in each of them without a row of its
// own in the table.
std::string_view currentName(std::string_view name) {
    return name == kOldVersionWordName ? kVersionWordName : name;
}

// One row: what help and lookups show, and the function that does the work. In the info, the flag
// tells whether a control line may change the setting, and the optional last text is the tool's
// own default.
struct Setting {
    SettingInfo info;
    Apply apply;
};

// clang-format off
const std::vector<Setting>& settings() {
    // Built at the first call and never changed, so pointers and views into it stay good until the
    // program ends. The defaults in parentheses are only help text and set nothing; those given as
    // a last value, for paced and motion, are applied by parseCommandLine.
    static const std::vector<Setting> table{
        {{"kind", "standard|nira|kesa|silent|other", "what hangs on the port (standard)", false}, applyKind},
        {{"model", "NAME", "standard electronics by model name (orla-c); see below", true}, applyModel},
        {{"version-word", "WORD", "version word, register 0x4100 (0x0210)", true},
         integer([](PortSettings& s) -> auto& { return s.config.identity.versionWord; }, 0, 0xFFFF)},
        {{"firmware", "WORD", "firmware version, command 0x60 (0x0103)", true},
         integer([](PortSettings& s) -> auto& { return s.config.identity.firmwareVersion; }, 0, 0xFFFF)},
        {{"baud", "38400|9600", "the only baud rate the device answers at (38400)", true}, applyBaud},
        {{"paced", "on|off", "send and receive at the line rate, 11 bits a character", true, "on"},
         flag([](PortSettings& s) -> auto& { return s.config.pacing.paced; })},
        {{"latency", "MS", "added before every answer (0)", true},
         milliseconds([](PortSettings& s) -> auto& { return s.config.pacing.latency; })},
        {{"scale", "linear:PITCH_UM|rotary:LINES", "the scale under the head (linear:20)", true}, applyScale},
        {{"motion", "still:AT|constant:AT:SPEED|sweep:AT:SPAN:SECONDS",
          "head motion in signal periods and periods/s", true, "sweep:0:100:8"}, applyMotion},
        {{"amplitude", "COUNTS", "signal radius on a clean stretch (300; full scale 512)", true},
         number([](PortSettings& s) -> auto& { return s.config.model.signal.amplitude; }, 0, 2000)},
        {{"gain-x", "FACTOR", "cosine channel gain (1)", true},
         number([](PortSettings& s) -> auto& { return s.config.model.signal.gainX; }, 0, 10)},
        {{"gain-y", "FACTOR", "sine channel gain (1)", true},
         number([](PortSettings& s) -> auto& { return s.config.model.signal.gainY; }, 0, 10)},
        {{"offset-x", "COUNTS", "cosine channel offset (0)", true},
         number([](PortSettings& s) -> auto& { return s.config.model.signal.offsetX; }, -512, 512)},
        {{"offset-y", "COUNTS", "sine channel offset (0)", true},
         number([](PortSettings& s) -> auto& { return s.config.model.signal.offsetY; }, -512, 512)},
        {{"phase-error", "DEGREES", "sine channel phase error (0)", true},
         number([](PortSettings& s) -> auto& { return s.config.model.signal.phaseErrorDegrees; }, -45, 45)},
        {{"noise", "COUNTS", "noise standard deviation (0)", true},
         number([](PortSettings& s) -> auto& { return s.config.model.signal.noise; }, 0, 200)},
        {{"weak", "FROM:TO:FACTOR", "weak stretch in periods (40:52:0.33)", true},
         stretch([](PortSettings& s) -> auto& { return s.config.model.strength.weak; })},
        {{"overdrive", "FROM:TO:FACTOR", "over-driven stretch in periods (70:76:2.2)", true},
         stretch([](PortSettings& s) -> auto& { return s.config.model.strength.overdrive; })},
        {{"index", "AT:WIDTH", "index mark in periods (20:0.5)", true}, applyIndex},
        {{"reset-ms", "MS", "silence after a software reset (500)", true},
         milliseconds([](PortSettings& s) -> auto& { return s.config.timings.resetSilence; })},
        {{"centring-ms", "MS", "duration of index centring (1500)", true},
         milliseconds([](PortSettings& s) -> auto& { return s.config.timings.centring; })},
        {{"seed", "N", "seed of the signal noise (1)", false},
         integer([](PortSettings& s) -> auto& { return s.config.noiseSeed; }, 0, 0xFFFFFFFF)},
        {{"drop", "P", "fault: probability that a sent byte is lost (0)", true},
         number([](PortSettings& s) -> auto& { return s.faults.dropProbability; }, 0, 1)},
        {{"corrupt", "P", "fault: probability that a sent byte is flipped (0)", true},
         number([](PortSettings& s) -> auto& { return s.faults.corruptProbability; }, 0, 1)},
        {{"wrong-checksum", "on|off", "fault: reply frames carry a wrong checksum (off)", true},
         flag([](PortSettings& s) -> auto& { return s.faults.wrongChecksum; })},
        {{"stray", "N", "fault: noise bytes before every reply and acknowledge (0)", true},
         integer([](PortSettings& s) -> auto& { return s.faults.strayBytes; }, 0, 64)},
        {{"slow", "MS", "fault: every answer leaves this much later (0)", true},
         milliseconds([](PortSettings& s) -> auto& { return s.faults.slowAnswers; })},
        {{"bad-points", "P", "fault: probability of a streamed word with bits in 0xF000 (0)", true},
         number([](PortSettings& s) -> auto& { return s.faults.outOfRangePoints; }, 0, 1)},
        {{"fault-seed", "N", "seed of the fault decisions (1)", true},
         integer([](PortSettings& s) -> auto& { return s.faults.seed; }, 0, 0xFFFFFFFF)},
    };
    return table;
}
// clang-format on

}  // namespace

std::span<const SettingInfo> settingTable() {
    // A span needs the infos side by side, but in the table they alternate with functions, so they
    // are copied once into a vector of their own. The order stays that of the table, which is also
    // the order in the help.
    static const std::vector<SettingInfo> infos = [] {
        std::vector<SettingInfo> all;
        for (const auto& s : settings()) {
            all.push_back(s.info);
        }
        return all;
    }();
    return infos;
}

// Returns null for an unknown name. For the old name it returns the row of version-word, so the
// caller sees the current name there.
const SettingInfo* findSetting(std::string_view name) {
    name = currentName(name);
    for (const auto& s : settings()) {
        if (s.info.name == name) {
            return &s.info;
        }
    }
    return nullptr;
}

std::optional<std::string> applySetting(PortSettings& target, std::string_view name,
                                        std::string_view value) {
    // Messages quote the name as it was typed: "version=zz" is answered with "bad value 'zz' for
    // version".
    const std::string_view given = name;
    name = currentName(name);
    for (const auto& s : settings()) {
        if (s.info.name == name) {
            // An empty result means success. Whether a setting may change at run time is not
            // checked here; applyChanges does that before it calls.
            return s.apply(target, value) ? Error{} : Error{bad(given, value)};
        }
    }
    return "unknown setting '" + std::string(given) + "'";
}

// For "3:orla-x,baud=9600" the comma gives "3:orla-x" and "baud=9600"; the colon splits the first
// into COM 3 and a model, then the pair sets the baud rate. After an error the target may already
// be partly changed, so the caller has to drop it.
std::optional<std::string> applyPortArgument(PortSettings& settings,
                                             std::string_view portArgument) {
    const auto items = split(portArgument, ',');
    // Only the first item is split at colons, so values may contain them, as in
    // "3,motion=still:5". A comma always starts a new pair.
    const auto head = split(items[0], ':');
    if (head.size() > 2) {
        return "bad port '" + std::string(portArgument) + "'";
    }
    auto com = toInteger(head[0]);
    // The number may be hexadecimal: "0x10" is COM16. Both 1 and 256 are allowed, and an empty
    // number is refused.
    if (!com || *com < 1 || *com > 256) {
        return "bad COM number in '" + std::string(portArgument) + "'";
    }
    settings.config.com = static_cast<int>(*com);
    // The kind is tried first and the model only if that fails, so a word that was both would be
    // read as a kind.
    if (head.size() == 2 && !applyKind(settings, head[1]) && !applyModel(settings, head[1])) {
        return "unknown kind or model '" + std::string(head[1]) + "'";
    }
    // Pairs are applied from left to right, so the last one wins when a name is repeated, and
    // pairs come after the model so that they can adjust it.
    for (std::size_t i = 1; i < items.size(); ++i) {
        const auto equals = items[i].find('=');
        if (equals == std::string_view::npos) {
            return "expected name=value, got '" + std::string(items[i]) + "'";
        }
        if (auto error =
                applySetting(settings, items[i].substr(0, equals), items[i].substr(equals + 1))) {
            return error;
        }
    }
    return std::nullopt;
}

}  // namespace korvalin::sim::tool
