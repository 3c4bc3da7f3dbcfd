// The store's flags and plot settings: their initial values and the operations on them.
#include <gtest/gtest.h>

#include "core/acquisition/acquisition_store.h"

namespace korvalin {
namespace {

TEST(AcquisitionStoreFields, StartsFromTheInitialValues) {
    // The store is const, so this also needs Flags() and Plot() to be readable without write
    // access.
    const AcquisitionStore store;
    const LinkFlags& flags = store.Flags();
    EXPECT_FALSE(flags.stopRequested || flags.busy || flags.refused || flags.reviewHold ||
                 flags.zeroRequested);
    EXPECT_EQ(flags.zeroOffset, 0);

    const PlotSettings& plot = store.Plot();
    // A new store already asks for a rescale of both plots, but for no redraw, and neither plot
    // starts in manual mode.
    EXPECT_TRUE(plot.strength.RescalePending() && plot.position.RescalePending());
    EXPECT_FALSE(plot.strength.RedrawPending() || plot.strength.IsManual() ||
                 plot.position.RedrawPending() || plot.position.IsManual());
}

TEST(AcquisitionStoreFields, HandOverOperations) {
    AcquisitionStore store;
    store.RequestStop();
    store.SetReviewHold(true);
    EXPECT_TRUE(store.Flags().stopRequested);
    EXPECT_TRUE(store.Flags().reviewHold);
    store.SetReviewHold(false);
    EXPECT_FALSE(store.Flags().reviewHold);

    store.Flags().busy = true;  // as a starting acquisition thread does
    EXPECT_TRUE(store.IsBusy());

    store.RequestZero();
    // The offset is set by hand so that ClearZero has something to undo: it must drop the request
    // and put the offset back from 1234 to 0.
    store.Flags().zeroOffset = 1234;
    EXPECT_TRUE(store.Flags().zeroRequested);
    store.ClearZero();
    EXPECT_FALSE(store.Flags().zeroRequested);
    EXPECT_EQ(store.Flags().zeroOffset, 0);
}

// A view switch replots the position plot from the main thread.
TEST(AcquisitionStoreFields, PositionReplotAsksTheThreadForARedraw) {
    AcquisitionStore store;
    store.MarkPositionReplotted();
    // Only the position plot may get the request; the strength plot must stay without one.
    EXPECT_TRUE(store.Plot().position.TakeRedraw());
    EXPECT_FALSE(store.Plot().strength.RedrawPending());
}

TEST(AcquisitionStoreFields, PlotLengthsAndRestart) {
    AcquisitionStore store;
    // Three different values show up any mix-up between the fields, and 12.5 is exact in a float,
    // so it can be compared with plain equality.
    store.SetPlotLengths(1500, 400, 12.5f);
    EXPECT_EQ(store.Plot().pointsToDisplay, 1500);
    EXPECT_EQ(store.Plot().strengthSweepPoints, 400);
    EXPECT_EQ(store.Plot().positionWindow, 12.5f);

    // Both rescales are pending from the start, so they are taken first. Otherwise the checks
    // below would pass even if RestartPlots did nothing.
    store.Plot().strength.TakeRescale();
    store.Plot().position.TakeRescale();
    store.RestartPlots();
    EXPECT_TRUE(store.Plot().strength.RescalePending());
    EXPECT_TRUE(store.Plot().position.RescalePending());
}

}  // namespace
}  // namespace korvalin
