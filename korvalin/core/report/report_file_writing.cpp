#include "core/report/report_files.h"
#include "core/text/whole_file.h"

namespace korvalin {

std::filesystem::path JsonPathBeside(const std::filesystem::path& htmlPath) {
    std::filesystem::path json = htmlPath;
    // A page named "x.json" must not be overwritten by its own JSON.
    if (json.extension() == ".json") {
        return json += ".json";
    }
    return json.replace_extension(".json");
}

bool WriteReportFile(const std::filesystem::path& path, const std::string& text) {
    return ReplaceFileAtomically(path, text);
}

}  // namespace korvalin
