/*
 * Builds the man page as one roff string from the tables and texts of the terminal help. ManPage
 * fixes the order of the sections and passes table rows to ManEntry and longer texts to
 * ManParagraphs, which both rely on WrappedRoff for escaping and line breaks. Literals put
 * straight into the page have to carry their roff escapes themselves.
 */
#include "man_page.h"

#include <string_view>

#include "core/program_version.h"
#include "core/text/concat.h"
#include "ctl_texts.h"
#include "help_columns.h"
#include "man_page_roff.h"

namespace korvalin::ctl {
namespace {

using man_page::Roff;

// Text as roff in lines of 80 columns: escaped before it is broken, so that the escapes count,
// and a line that the break makes start with a control character begins with \& as Roff does.
std::string WrappedRoff(std::string_view text) {
    const std::string lines = help_text::HelpColumns("", Roff(text), 0);
    std::string out;
    bool lineStart = true;
    for (const char c : lines) {
        if (lineStart && (c == '.' || c == '\'')) {
            out += "\\&";
        }
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

std::string ManParagraphs(std::string_view text) {
    std::string out;
    for (const std::string_view paragraph : ParagraphsOf(text)) {
        out += Concat({".PP\n", WrappedRoff(paragraph)});
    }
    return out;
}

// The term has to stay on one line, since .TP takes the next line as its tag. The full stop is
// added here, so the text passed in must not end with one.
std::string ManEntry(std::string_view term, std::string_view text) {
    return Concat({".TP\n.B ", Roff(term), "\n", WrappedRoff(Concat({text, "."}))});
}

}  // namespace

std::string ManPage() {
    using namespace man_page;
    std::string page = Title(kProgramName, program_version::kFileVersion);
    page += Concat({Section("NAME"), "korvalinctl \\- ", Roff(kProgramSummary), "\n"});
    page += Section("SYNOPSIS") +
            ".B korvalinctl\n[\\fIOPTIONS\\fR] \\fISUBCOMMAND\\fR [\\fIARGUMENTS\\fR]\n";
    page += Section("DESCRIPTION") + ManParagraphs(kProgramDescription);
    page += Section("SUBCOMMANDS");
    for (const SubcommandHelp& help : Subcommands()) {
        const std::string term = help.synopsis.empty() ? std::string(help.name)
                                                       : Concat({help.name, " ", help.synopsis});
        // The .RS and .RE pair keeps the details indented under their entry; .PP alone would go
        // back to the margin of the section.
        page +=
            Concat({ManEntry(term, help.summary), ".RS\n", ManParagraphs(help.details), ".RE\n"});
    }
    page += Section("OPTIONS");
    for (const OptionHelp& option : Options()) {
        page += ManEntry(option.option, option.text);
    }
    page += Section("EXIT STATUS");
    for (const OptionHelp& status : ExitStatuses()) {
        page += ManEntry(status.option, status.text);
    }
    page += Section("ENVIRONMENT") +
            ManEntry("BVCMDS_PORTS",
                     "The map of COM numbers to devices, e.g. 3=/dev/ttyUSB0;4=/dev/ttyS0; without "
                     "it the serial devices of the machine, USB adapters first");
    page += Section("SEE ALSO") + ".BR korvalin (1),\n.BR korvalin\\-sim (1)\n";
    return page;
}

}  // namespace korvalin::ctl
