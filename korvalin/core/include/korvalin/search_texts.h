#pragma once
// The texts the electronics search shows on its splash.

#include <string>
#include <string_view>

namespace korvalin {

inline constexpr std::string_view kSearchCaption = "Searching for Korvalin Electronics...";
inline constexpr std::string_view kReconnectingText = "Trying to Communicate with Electronics...";
inline constexpr std::string_view kFoundTextSuffix = " electronics found on COM";

// "Polling Com3..."
std::string PollingText(int port);
// "Orla-c electronics found on COM3"
std::string FoundText(std::string_view modelName, int port);

}  // namespace korvalin
