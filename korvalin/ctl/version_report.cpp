// --version: the program's name and version as the about box has them, without any port.

#include "core/program_version.h"
#include "core/text/concat.h"
#include "one_shot_commands.h"

namespace korvalin::ctl {

Report VersionReport() {
    using namespace program_version;
    Report report;
    report.Add("program", "Program", std::string("korvalinctl"));
    report.Add("version", "Version", std::string(kFileVersion));
    report.Add("product", "Product", std::string(kProductName));
    report.SetText(
        Concat({"korvalinctl ", kFileVersion, " (", kProductName, ")\n", kLegalCopyright, "\n"}));
    return report;
}

}  // namespace korvalin::ctl
