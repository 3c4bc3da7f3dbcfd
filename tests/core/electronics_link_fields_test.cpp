// The link's state before any traffic, and the operations that only touch its fields.
#include <gtest/gtest.h>

#include "korvalin/electronics_link.h"

namespace korvalin {
namespace {

TEST(ElectronicsLinkFields, ConstructionOpensNothingAndStartsFromTheInitialValues) {
    // The link is const, so every getter used here, Flags() and Plot() included, has to work on a
    // const link.
    const ElectronicsLink link(7);
    EXPECT_EQ(link.PortNumber(), 7);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(link.BaudRate(), 9600);
    EXPECT_EQ(link.TypeCode(), 0);
    EXPECT_EQ(link.InterpDepth(), 0);
    EXPECT_EQ(link.StateFreq(), 0);
    EXPECT_FALSE(link.AdaptiveEnabled());

    const LinkFlags& flags = link.Flags();
    // One check over the ORed flags: a single flag that starts set fails it, though the message
    // won't tell which.
    EXPECT_FALSE(flags.stopRequested || flags.busy || flags.refused || flags.reviewHold ||
                 flags.zeroRequested);
    EXPECT_EQ(flags.zeroOffset, 0);

    const PlotSettings& plot = link.Plot();
    EXPECT_TRUE(plot.strengthRescale && plot.positionRescale);
    EXPECT_FALSE(plot.strengthRedraw || plot.strengthManual || plot.positionRedraw ||
                 plot.positionManual);
}

TEST(ElectronicsLinkFields, HandOverOperations) {
    ElectronicsLink link(1);
    link.RequestStop();
    link.SetReviewHold(true);
    EXPECT_TRUE(link.Flags().stopRequested);
    EXPECT_TRUE(link.Flags().reviewHold);
    link.SetReviewHold(false);
    EXPECT_FALSE(link.Flags().reviewHold);

    link.Flags().busy = true;  // as a starting acquisition thread does
    // Flags() hands out the link's own flags, so a write through it shows in IsBusy() at once.
    EXPECT_TRUE(link.IsBusy());

    link.RequestZero();
    // The offset is made nonzero first; left at its initial 0, the last check would pass even if
    // ClearZero() dropped the request alone.
    link.Flags().zeroOffset = 1234;
    EXPECT_TRUE(link.Flags().zeroRequested);
    link.ClearZero();
    EXPECT_FALSE(link.Flags().zeroRequested);
    EXPECT_EQ(link.Flags().zeroOffset, 0);
}

TEST(ElectronicsLinkFields, StrengthScaleManualThenAutomatic) {
    ElectronicsLink link(1);
    // The rescale flag starts set, so it is lowered here; otherwise the check below would pass
    // without SetStrengthScale raising it.
    link.Plot().strengthRescale = false;
    link.SetStrengthScale(-500, 900);
    std::int32_t min = 0, max = 0;
    link.GetStrengthScale(min, max);
    EXPECT_EQ(min, -500);
    EXPECT_EQ(max, 900);
    EXPECT_TRUE(link.Plot().strengthManual);
    EXPECT_TRUE(link.Plot().strengthRescale);

    // Lowered again, because the manual scale has just raised it and the automatic scale must
    // raise it by itself.
    link.Plot().strengthRescale = false;
    link.SetStrengthAutoScale();
    EXPECT_FALSE(link.Plot().strengthManual);
    EXPECT_TRUE(link.Plot().strengthRescale);
    link.GetStrengthScale(min, max);  // the manual range is kept for the next time
    EXPECT_EQ(min, -500);
}

TEST(ElectronicsLinkFields, PositionScaleManualThenAutomatic) {
    ElectronicsLink link(1);
    link.Plot().positionRescale = false;
    link.SetPositionScale(-10, 20, -1.5f, 2.5f);
    std::int32_t posMin = 0, posMax = 0;
    float velMin = 0, velMax = 0;
    link.GetPositionScale(posMin, posMax, velMin, velMax);
    EXPECT_EQ(posMin, -10);
    EXPECT_EQ(posMax, 20);
    // Exact comparison is fine here: -1.5 and 2.5 have exact float representations.
    EXPECT_EQ(velMin, -1.5f);
    EXPECT_EQ(velMax, 2.5f);
    EXPECT_TRUE(link.Plot().positionManual);
    EXPECT_TRUE(link.Plot().positionRescale);
    EXPECT_TRUE(link.Plot().positionRedraw);

    // Both flags are lowered so that the two outcomes can be told apart: the automatic scale has
    // to raise the first and leave the second down.
    link.Plot().positionRescale = false;
    link.Plot().positionRedraw = false;
    link.SetPositionAutoScale();
    EXPECT_FALSE(link.Plot().positionManual);
    EXPECT_TRUE(link.Plot().positionRescale);
    EXPECT_FALSE(link.Plot().positionRedraw);  // only the manual scale asks for a redraw

    // The redraw flag is still down from the check above, so this call alone accounts for its
    // being set.
    link.MarkPositionReplotted();
    EXPECT_TRUE(link.Plot().positionRedraw);
}

TEST(ElectronicsLinkFields, PlotLengthsAndRestart) {
    ElectronicsLink link(1);
    // Three different values, so that lengths stored in each other's fields would show.
    link.SetPlotLengths(1500, 400, 12.5f);
    EXPECT_EQ(link.Plot().pointsToDisplay, 1500);
    EXPECT_EQ(link.Plot().strengthSweepPoints, 400);
    EXPECT_EQ(link.Plot().positionWindow, 12.5f);

    // Both start set; lowering them proves that one RestartPlots() call raises the strength and
    // the position flag together.
    link.Plot().strengthRescale = false;
    link.Plot().positionRescale = false;
    link.RestartPlots();
    EXPECT_TRUE(link.Plot().strengthRescale);
    EXPECT_TRUE(link.Plot().positionRescale);
}

}  // namespace
}  // namespace korvalin
