/*
 * Checks the texts that the frequency and interpolation readouts give for register codes, and
 * which of them reach a display. FrequencyText is run over a table of codes crossed with groups of
 * type codes, where an empty optional means that there is no new text. The last test sends raw
 * codes through ShowSettings and compares the ordered "name:text" entries that a recording display
 * collected.
 */
#include "core/electronics/settings_readout.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "recording_display.h"

namespace korvalin {
namespace {

using testing_support::RecordingDisplay;

// No text at all, so the readout keeps what it shows; this is distinct from an empty string, which
// would blank it.
constexpr std::optional<std::string> kKeep = std::nullopt;

struct FrequencyCase {
    int c;
    std::optional<std::string> sixStep;    // types 0, 1, 2
    std::optional<std::string> eightStep;  // types 4, 5
    std::optional<std::string> indexMode;  // types 3, 6
};

// Texts are compared exactly, so the leading space counts, and so does the capital K in the
// eight-step " 900 KHz".
const std::vector<FrequencyCase>& FrequencyTable() {
    static const std::vector<FrequencyCase> table{
        {0, " 7.2 MHz", " 6.25 MHz", " No change to PW"},
        {1, " 3.6 MHz", " 3.125 MHz", " Clear FC at 1st"},
        {2, " 1.8 MHz", " 1.8 MHz", " Clear FC all"},
        {3, " 900 kHz", " 900 KHz", kKeep},
        {4, " 450 kHz", " 450 kHz", kKeep},
        {5, " 225 kHz", " 225 kHz", " subtract, clear FC 1st"},
        {6, kKeep, " 12.5 MHz", " subtract, clear FC all"},
        {7, kKeep, " 4.167 MHz", kKeep},
        {8, kKeep, " 12.5 MHz", kKeep},
        {12, kKeep, " 12.5 MHz", kKeep},
        {15, kKeep, " 12.5 MHz", kKeep},
    };
    return table;
}

TEST(FrequencyText, EveryCodeForEveryModel) {
    for (const FrequencyCase& row : FrequencyTable()) {
        // The three type lists together cover 0 to 6. Row c = 6, for example, gives no text for
        // types 0 to 2, " 12.5 MHz" for 4 and 5, and " subtract, clear FC all" for 3 and 6.
        for (int type : {0, 1, 2}) {
            EXPECT_EQ(FrequencyText(row.c, type), row.sixStep) << "c " << row.c << " type " << type;
        }
        for (int type : {4, 5}) {
            EXPECT_EQ(FrequencyText(row.c, type), row.eightStep)
                << "c " << row.c << " type " << type;
        }
        for (int type : {3, 6}) {
            EXPECT_EQ(FrequencyText(row.c, type), row.indexMode)
                << "c " << row.c << " type " << type;
        }
    }
}

TEST(FrequencyText, OnlyTheLowFourBitsCount) {
    // 0x11 & 0x0F is 1, which is the 3.6 MHz row for type 1.
    EXPECT_EQ(FrequencyText(0x11, 1), " 3.6 MHz");    // adaptive bit set
    EXPECT_EQ(FrequencyText(0xF6, 5), " 12.5 MHz");   // all upper bits set
    EXPECT_EQ(FrequencyText(0x16, 1), std::nullopt);  // c = 6 on a six-step model
}

TEST(FrequencyText, TypeCodesWithoutAModelKeepTheReadout) {
    for (int type : {7, 8, 255, -1}) {
        for (int c = 0; c < 16; ++c) {
            EXPECT_EQ(FrequencyText(c, type), std::nullopt) << "c " << c << " type " << type;
        }
    }
}

TEST(InterpolationText, ShowsTheFactorNotTheRegister) {
    // The factor is the register plus one: 0xFF is 255 and shows "256".
    EXPECT_EQ(InterpolationText(0), "1");
    EXPECT_EQ(InterpolationText(0xFF), "256");
    EXPECT_EQ(InterpolationText(1023), "1024");
}

TEST(ShowSettings, WritesInterpolationAlwaysAndFrequencyOnlyWhenItHasAText) {
    struct Case {
        int typeCode;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {1, {"interpolation:256"}},  // c = 6: frequency keeps its text
        {5, {"interpolation:256", "frequency: 12.5 MHz"}},
        {6, {"interpolation:256", "frequency: subtract, clear FC all"}},
        {9, {"interpolation:256"}},
    };
    for (const Case& c : cases) {
        RecordingDisplay display;
        // The low four bits of 0x16 are 6, which has no text for type 1 but has one for types 5
        // and 6.
        ShowSettings(display, 0xFF, 0x16, c.typeCode);
        EXPECT_EQ(display.shown, c.shown) << "type " << c.typeCode;
    }
}

}  // namespace
}  // namespace korvalin
