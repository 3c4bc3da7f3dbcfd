// Writes the program's man page (roff) to standard output from the texts of --help, at build
// time, so the page and the help never disagree.

#include <cstdio>
#include <string>

#include "core/program_version.h"
#include "man_page_roff.h"
#include "platform/program_arguments.h"

// Builds the whole page in one string and prints it once at the end. Texts shared with --help pass
// through the roff helpers, while the literals written here already hold roff, with backslashes
// doubled for C++.
int main() {
    using namespace korvalin::man_page;
    std::string page = Title("korvalin", korvalin::program_version::kFileVersion);
    page += Section("NAME") + "korvalin \\- " + Roff(korvalin::kProgramSummary) + "\n";
    page += Section("SYNOPSIS") + ".B korvalin\n[\\fIOPTION\\fR]...\n";
    page += Section("DESCRIPTION") + Paragraphs(korvalin::kProgramDescription) +
            Paragraphs("The Help menu opens the program's help pages; F1 shows them.");
    page += Section("OPTIONS");
    for (const auto& option : korvalin::ProgramOptions()) {
        page += Entry(option.term, option.text);
    }
    // This text is a plain sentence with no term of its own, so it follows the entries as a
    // paragraph.
    page += Paragraphs(korvalin::OtherQtOptionsText());
    page += Section("ENVIRONMENT");
    for (const auto& variable : korvalin::ProgramEnvironment()) {
        page += Entry(variable.term, variable.text);
    }
    page += Section("FILES");
    for (const auto& file : korvalin::ProgramFiles()) {
        page += Entry(file.term, file.text);
    }
    // These statuses are written by hand to match what the program's main returns; a new status
    // there needs an entry here.
    page += Section("EXIT STATUS") +
            Entry("0", "The program was closed, or the help or version printed.") +
            Entry("2", "An argument that is neither the program's nor Qt's.");
    // .BR alternates bold and roman, so the name is bold and its section number is not.
    page += Section("SEE ALSO") + ".BR korvalinctl (1),\n.BR korvalin\\-sim (1)\n";
    std::fputs(page.c_str(), stdout);
    return 0;
}
