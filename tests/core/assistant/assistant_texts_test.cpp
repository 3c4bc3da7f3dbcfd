// The texts beside the assistant's plots: stretches by position in the user's units, what the
// strength verdict stands on, the known-distance figures, and the typed distance taken in the
// direction the head moved.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/assistant/assistant_texts.h"

namespace korvalin {
namespace {

// 2000 counts to the millimetre, three decimals.
const ReportUnits kMillimetres{"mm", 0.0005, 3};

TEST(AssistantTexts, StretchesByPositionInTheUsersUnits) {
    EXPECT_EQ(StretchesText({}, kMillimetres), "none");
    const std::vector<TravelStretch> stretches{{80000, 104000}, {-2000, 0}};
    EXPECT_EQ(StretchesText(stretches, kMillimetres),
              "40.000 mm to 52.000 mm; -1.000 mm to 0.000 mm");
    const std::vector<TravelStretch> counts{{1234, 5678}};
    EXPECT_EQ(StretchesText(counts, ReportUnits{}), "1,234 counts to 5,678 counts");
}

TEST(AssistantTexts, StrengthFindingNamesTheShareAgainstTheProfilesLimits) {
    AcceptanceProfile profile;
    StrengthSurvey survey;
    survey.finding = StrengthFinding::Judged;
    survey.outsideBandPercent = 12.04;
    EXPECT_EQ(StrengthFindingText(survey, profile),
              "12.0 % of the travel is weaker than Good or over signal; Pass up to 2.0 %, Fail "
              "above 10.0 %.");
    profile.strengthPassBand = SignalBand::Optimal;
    EXPECT_NE(StrengthFindingText(survey, profile).find("weaker than Optimal"), std::string::npos);

    survey.finding = StrengthFinding::TravelTooShort;
    survey.travel = 800;
    EXPECT_EQ(StrengthFindingText(survey, profile), TravelTooShortText(800, profile));
}

TEST(AssistantTexts, DistanceFiguresInUnitsAndPpm) {
    const DistanceCheck check{-20.0, -100.0, Verdict::Marginal};
    const DistanceTexts texts = DistanceCheckTexts(199980.0, check, kMillimetres);
    EXPECT_EQ(texts.measured, "99.990 mm");
    EXPECT_EQ(texts.error, "-0.010 mm");
    EXPECT_EQ(texts.ppm, "-100.0 ppm");
}

// The user types a length; the head may have gone either way.
TEST(AssistantTexts, TypedDistanceTakesTheDirectionOfTheMove) {
    struct Case {
        const char* typed;
        double measured;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"100", 5000.0, 100.0},   {"100", -5000.0, -100.0}, {"-100", 5000.0, 100.0},
        {" 2.5 ", -1.0, -2.5},    {"0", 10.0, 0.0},         {"ten", 10.0, std::nullopt},
        {"", 10.0, std::nullopt}, {"1e3", 1.0, 1000.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExpectedMove(c.typed, c.measured), c.expected) << c.typed << " " << c.measured;
    }
    // A zero distance is no distance to check against.
    EXPECT_FALSE(CheckDistanceInUnits(10.0, *ExpectedMove("0", 10.0), 1.0, AcceptanceProfile{}));
}

}  // namespace
}  // namespace korvalin
