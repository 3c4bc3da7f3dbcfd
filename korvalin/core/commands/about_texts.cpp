/*
 * Fills AboutTexts by position; the fields are all strings, so a swapped pair would still compile
 * and show under the wrong label.
 */
#include "core/commands/about_texts.h"

#include "core/commands/electronics_info.h"
#include "core/program_version.h"

namespace korvalin {

AboutTexts ProgramAboutTexts(int dllVersion) {
    using namespace program_version;
    return {std::string(kProductName), "Ver " + std::string(kFileVersion),
            std::string(kComments),    std::string(kLegalCopyright),
            std::string(kWebAddress),  DllVersionText(dllVersion)};
}

}  // namespace korvalin
