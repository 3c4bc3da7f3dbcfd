/*
 * Pins the exact wording shown while ports are searched and electronics reconnected: the port
 * number follows the prefix unpadded, and the device name is copied in unchanged, parentheses
 * included.
 */
#include "korvalin/search_texts.h"

#include <gtest/gtest.h>

namespace korvalin {
namespace {

TEST(SearchTexts, SplashLabels) {
    EXPECT_EQ(PollingText(1), "Polling Com1...");
    EXPECT_EQ(PollingText(255), "Polling Com255...");
    EXPECT_EQ(FoundText("Orla-c", 3), "Orla-c electronics found on COM3");
    EXPECT_EQ(FoundText("OssaN (Orla-xn)", 12), "OssaN (Orla-xn) electronics found on COM12");
    EXPECT_EQ(kSearchCaption, "Searching for Korvalin Electronics...");
    EXPECT_EQ(kReconnectingText, "Trying to Communicate with Electronics...");
}

}  // namespace
}  // namespace korvalin
