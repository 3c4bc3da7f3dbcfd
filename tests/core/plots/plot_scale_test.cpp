// The plot scale shared by the main thread and a plot thread: the user's manual ranges win over
// whatever automatic ranges the thread offers, and its requests are taken once.
#include "core/plots/plot_scale.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/plots/auto_range.h"
#include "core/views/position/position_plot_display.h"

namespace korvalin {
namespace {

// Distinct ranges of either kind, numbered.
template <typename Ranges>
Ranges RangesNumbered(std::int32_t n);

template <>
CountRange RangesNumbered<CountRange>(std::int32_t n) {
    return {n, n + 100};
}

template <>
PositionRanges RangesNumbered<PositionRanges>(std::int32_t n) {
    return {n, n + 100, static_cast<float>(n) - 0.5f, static_cast<float>(n) + 0.5f};
}

template <typename Ranges>
class PlotScaleTest : public ::testing::Test {
  protected:
    PlotScale<Ranges> scale_;
    const Ranges user_ = RangesNumbered<Ranges>(-7);
};

using BothScales = ::testing::Types<CountRange, PositionRanges>;
TYPED_TEST_SUITE(PlotScaleTest, BothScales);

TYPED_TEST(PlotScaleTest, StartsAutomaticWithARescaleDue) {
    EXPECT_FALSE(this->scale_.IsManual());
    EXPECT_TRUE(this->scale_.RescalePending());
    EXPECT_FALSE(this->scale_.RedrawPending());
}

// Manual ranges restart the plot and show its axes; back to automatic the plot restarts
// without a redraw of its own, and the manual ranges stay for the dialog.
TYPED_TEST(PlotScaleTest, ManualThenAutomatic) {
    PlotScale<TypeParam>& scale = this->scale_;
    ASSERT_TRUE(scale.TakeRescale());
    scale.SetManual(this->user_);
    const auto reading = scale.Read();
    EXPECT_TRUE(reading.manual);
    EXPECT_EQ(reading.ranges, this->user_);
    EXPECT_TRUE(scale.TakeRescale());
    EXPECT_TRUE(scale.TakeRedraw());

    scale.SetAutomatic();
    EXPECT_FALSE(scale.IsManual());
    EXPECT_EQ(scale.Current(), this->user_);
    EXPECT_TRUE(scale.TakeRescale());
    EXPECT_FALSE(scale.TakeRedraw());
}

// The fault this type exists against: a plot thread writing its automatic ranges over the
// user's.
TYPED_TEST(PlotScaleTest, AnAutomaticRangeOfferedWhileManualIsIgnored) {
    PlotScale<TypeParam>& scale = this->scale_;
    const TypeParam grown = RangesNumbered<TypeParam>(5000);
    scale.SetManual(this->user_);
    EXPECT_FALSE(scale.OfferAutomatic(grown));
    EXPECT_EQ(scale.Current(), this->user_);
    EXPECT_TRUE(scale.IsManual());

    scale.SetAutomatic();
    EXPECT_TRUE(scale.OfferAutomatic(grown));
    EXPECT_EQ(scale.Current(), grown);
}

// However often a request is raised before it is taken, it is taken once.
TYPED_TEST(PlotScaleTest, RequestsAreTakenOnce) {
    PlotScale<TypeParam>& scale = this->scale_;
    for (int round = 0; round < 2; ++round) {
        scale.RequestRescale();
        scale.RequestRescale();
        scale.RequestRedraw();
        scale.RequestRedraw();
        EXPECT_TRUE(scale.TakeRescale());
        EXPECT_FALSE(scale.TakeRescale());
        EXPECT_TRUE(scale.TakeRedraw());
        EXPECT_FALSE(scale.TakeRedraw());
        EXPECT_FALSE(scale.RescalePending());
        EXPECT_FALSE(scale.RedrawPending());
    }
}

// A plot thread grows and offers automatic ranges as fast as it can while the main thread sets
// manual ones. Every reading that says manual carries the user's ranges, and once the user's
// ranges are set no offer replaces them. A scale of separate fields, where the thread checks
// the flag and then writes the ranges, loses the user's ranges when the two interleave.
TYPED_TEST(PlotScaleTest, APlotThreadNeverReplacesManualRangesSetMeanwhile) {
    PlotScale<TypeParam>& scale = this->scale_;
    const TypeParam user = this->user_;
    std::atomic<int> offers{0};
    std::atomic<int> tornReadings{0};
    std::atomic<bool> stop{false};
    std::thread plotThread([&] {
        for (std::int32_t n = 0; !stop; n = (n + 1) % 1000) {
            const auto reading = scale.Read();
            if (reading.manual && reading.ranges != user) {
                ++tornReadings;
            }
            if (!reading.manual) {
                scale.OfferAutomatic(RangesNumbered<TypeParam>(n));
            }
            ++offers;
        }
    });
    const auto waitForOffers = [&](int more) {
        const int target = offers + more;
        while (offers < target) {
            std::this_thread::yield();
        }
    };
    for (int round = 0; round < 200; ++round) {
        waitForOffers(5);
        scale.SetManual(user);
        waitForOffers(5);
        EXPECT_EQ(scale.Current(), user) << "round " << round;
        scale.SetAutomatic();
    }
    stop = true;
    plotThread.join();
    EXPECT_EQ(tornReadings, 0);
}

}  // namespace
}  // namespace korvalin
