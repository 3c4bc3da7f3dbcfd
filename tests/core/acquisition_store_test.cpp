// The store's flags and plot settings: their initial values and the operations on them.
#include <gtest/gtest.h>

#include "korvalin/acquisition_store.h"

namespace korvalin {
namespace {

// A new store has nothing pending except one rescale on each axis, and neither axis is on a manual
// scale.
TEST(AcquisitionStoreFields, StartsFromTheInitialValues) {
    const AcquisitionStore store;
    const LinkFlags& flags = store.Flags();
    // The joined condition fails when even one of the five flags starts set.
    EXPECT_FALSE(flags.stopRequested || flags.busy || flags.refused || flags.reviewHold ||
                 flags.zeroRequested);
    EXPECT_EQ(flags.zeroOffset, 0);

    const PlotSettings& plot = store.Plot();
    EXPECT_TRUE(plot.strengthRescale && plot.positionRescale);
    EXPECT_FALSE(plot.strengthRedraw || plot.strengthManual || plot.positionRedraw ||
                 plot.positionManual);
}

TEST(AcquisitionStoreFields, HandOverOperations) {
    AcquisitionStore store;
    // The stop request is checked after the hold is set, so setting the hold must leave it
    // standing.
    store.RequestStop();
    store.SetReviewHold(true);
    EXPECT_TRUE(store.Flags().stopRequested);
    EXPECT_TRUE(store.Flags().reviewHold);
    store.SetReviewHold(false);
    EXPECT_FALSE(store.Flags().reviewHold);

    store.Flags().busy = true;  // as a starting acquisition thread does
    EXPECT_TRUE(store.IsBusy());

    store.RequestZero();
    // The offset starts at 0, so it needs another value here; otherwise the check after ClearZero
    // would hold even if only the request flag were cleared.
    store.Flags().zeroOffset = 1234;
    EXPECT_TRUE(store.Flags().zeroRequested);
    store.ClearZero();
    EXPECT_FALSE(store.Flags().zeroRequested);
    EXPECT_EQ(store.Flags().zeroOffset, 0);
}

TEST(AcquisitionStoreFields, StrengthScaleManualThenAutomatic) {
    AcquisitionStore store;
    // Rescale starts set. It is cleared first so that the check below proves that SetStrengthScale
    // sets it.
    store.Plot().strengthRescale = false;
    store.SetStrengthScale(-500, 900);
    std::int32_t min = 0, max = 0;
    store.GetStrengthScale(min, max);
    EXPECT_EQ(min, -500);
    EXPECT_EQ(max, 900);
    EXPECT_TRUE(store.Plot().strengthManual);
    EXPECT_TRUE(store.Plot().strengthRescale);

    // Cleared again because the manual call left it set; going back to automatic must ask for its
    // own rescale.
    store.Plot().strengthRescale = false;
    store.SetStrengthAutoScale();
    EXPECT_FALSE(store.Plot().strengthManual);
    EXPECT_TRUE(store.Plot().strengthRescale);
    store.GetStrengthScale(min, max);  // the manual range is kept for the next time
    EXPECT_EQ(min, -500);
}

TEST(AcquisitionStoreFields, PositionScaleManualThenAutomatic) {
    AcquisitionStore store;
    store.Plot().positionRescale = false;
    // The velocity limits -1.5 and 2.5 are exact in binary, so they can be compared for equality
    // after the round trip.
    store.SetPositionScale(-10, 20, -1.5f, 2.5f);
    std::int32_t posMin = 0, posMax = 0;
    float velMin = 0, velMax = 0;
    store.GetPositionScale(posMin, posMax, velMin, velMax);
    EXPECT_EQ(posMin, -10);
    EXPECT_EQ(posMax, 20);
    EXPECT_EQ(velMin, -1.5f);
    EXPECT_EQ(velMax, 2.5f);
    EXPECT_TRUE(store.Plot().positionManual);
    EXPECT_TRUE(store.Plot().positionRescale);
    EXPECT_TRUE(store.Plot().positionRedraw);

    store.Plot().positionRescale = false;
    // SetPositionScale left this set, so without the reset the check after SetPositionAutoScale
    // could not show that the automatic scale leaves it alone.
    store.Plot().positionRedraw = false;
    store.SetPositionAutoScale();
    EXPECT_FALSE(store.Plot().positionManual);
    EXPECT_TRUE(store.Plot().positionRescale);
    EXPECT_FALSE(store.Plot().positionRedraw);  // only the manual scale asks for a redraw

    // Marking the plot as replotted raises the redraw flag and does not lower it; the check just
    // above proves that it was clear before.
    store.MarkPositionReplotted();
    EXPECT_TRUE(store.Plot().positionRedraw);
}

TEST(AcquisitionStoreFields, PlotLengthsAndRestart) {
    AcquisitionStore store;
    store.SetPlotLengths(1500, 400, 12.5f);
    EXPECT_EQ(store.Plot().pointsToDisplay, 1500);
    EXPECT_EQ(store.Plot().strengthSweepPoints, 400);
    EXPECT_EQ(store.Plot().positionWindow, 12.5f);

    // Both flags start set, so they are cleared to show that RestartPlots raises each of them.
    store.Plot().strengthRescale = false;
    store.Plot().positionRescale = false;
    store.RestartPlots();
    EXPECT_TRUE(store.Plot().strengthRescale);
    EXPECT_TRUE(store.Plot().positionRescale);
}

}  // namespace
}  // namespace korvalin
