// Writes korvalin-sim's man page (roff) to standard output from the texts of --help, at build
// time, so the page and the help never disagree.

#include <cstdio>
#include <string>

#include "command_line.h"
#include "core/program_version.h"
#include "man_page_roff.h"
#include "settings.h"

int main() {
    using namespace korvalin::man_page;
    using namespace korvalin::sim::tool;
    std::string page = Title("korvalin-sim", korvalin::program_version::kFileVersion);
    page += Section("NAME") + "korvalin\\-sim \\- " + Roff(kToolSummary) + "\n";
    page += Section("SYNOPSIS") +
            ".B korvalin\\-sim\n[\\fB\\-\\-dir\\fR \\fIDIR\\fR] "
            "[\\fB\\-\\-ports\\-file\\fR \\fIFILE\\fR] [\\fB\\-\\-\\fISETTING VALUE\\fR]...\n"
            "[\\fB\\-\\-port\\fR \\fIN\\fR[:\\fIKIND\\fR|:\\fIMODEL\\fR]"
            "[,\\fISETTING\\fR=\\fIVALUE\\fR]...]...\n";
    page += Section("DESCRIPTION") + Paragraphs(kToolDescription);
    page += Section("OPTIONS");
    for (const auto& option : toolOptionHelp()) {
        page += Entry(option.term, option.text);
    }
    page +=
        Section("SETTINGS") +
        Paragraphs(
            "Given as --SETTING VALUE for every port, as ,SETTING=VALUE in a --port "
            "argument for that port, or in a control line while the tool runs. The "
            "default is in parentheses. The old name of version-word, version, is still read in "
            "a port's pairs and in control lines. While the host has the adaptive correction "
            "on (bit 4 of the state/frequency register), the readings, the streamed points and "
            "the vector keep a tenth of each gain, offset and phase error.");
    for (const auto& setting : settingTable()) {
        page += Entry(std::string(setting.name) + " " + std::string(setting.argument),
                      settingHelp(setting));
    }
    page += Section("MODELS") + Paragraphs("Name, version word and firmware version:");
    page += Preformatted(modelLines());
    page += Section("CONTROL LINES") +
            Paragraphs(
                "While it runs, the tool reads control lines on standard input and "
                "answers each with one line on standard output.");
    for (const auto& line : controlLineHelp()) {
        page += Entry(line.term, line.text);
    }
    page += Section("EXIT STATUS") +
            Entry("0", "Stopped by SIGINT or SIGTERM, or the help or version printed.") +
            Entry("1", "A port could not be served.") + Entry("2", "Bad usage.");
    page +=
        Section("EXAMPLES") + Preformatted({"korvalin-sim --port 3:orla-c --port 4:silent",
                                            "korvalin-sim --port 1:orla-x,noise=20 --paced off"});
    page += Section("SEE ALSO") + ".BR korvalin (1),\n.BR korvalinctl (1)\n";
    std::fputs(page.c_str(), stdout);
    return 0;
}
