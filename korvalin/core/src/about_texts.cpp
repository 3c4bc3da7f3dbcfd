/*
 * Gathers the program's fixed version strings and the DLL version text by position, so their order
 * must match what AboutTexts takes.
 */
#include "korvalin/about_texts.h"

#include "korvalin/electronics_info.h"
#include "korvalin/program_version.h"

namespace korvalin {

AboutTexts ProgramAboutTexts(int dllVersion) {
    using namespace program_version;
    return {std::string(kProductName), "Ver " + std::string(kFileVersion),
            std::string(kComments),    std::string(kLegalCopyright),
            std::string(kWebAddress),  DllVersionText(dllVersion)};
}

}  // namespace korvalin
