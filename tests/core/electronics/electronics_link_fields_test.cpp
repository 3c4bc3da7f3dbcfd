// The link's state before any traffic.
#include <gtest/gtest.h>

#include "core/acquisition/acquisition_store.h"
#include "core/electronics/electronics_link.h"

namespace korvalin {
namespace {

// Only the store and the port number are passed here; other tests also pass a display and a clock.
TEST(ElectronicsLinkFields, ConstructionOpensNothingAndStartsFromTheInitialValues) {
    AcquisitionStore store;
    const ElectronicsLink link(store, 7);
    EXPECT_EQ(link.PortNumber(), 7);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(link.BaudRate(), 9600);
    EXPECT_EQ(link.TypeCode(), 0);
    EXPECT_EQ(link.InterpDepth(), 0);
    EXPECT_EQ(link.StateFreq(), 0);
    EXPECT_FALSE(link.AdaptiveEnabled());
    // Comparing addresses shows that the link refers to the caller's store and holds no copy.
    EXPECT_EQ(&link.Store(), &store);
}

}  // namespace
}  // namespace korvalin
