#include "korvalin/search_texts.h"

namespace korvalin {

std::string PollingText(int port) {
    return "Polling Com" + std::to_string(port) + "...";
}

std::string FoundText(std::string_view modelName, int port) {
    std::string text(modelName);
    text += kFoundTextSuffix;
    text += std::to_string(port);
    return text;
}

}  // namespace korvalin
