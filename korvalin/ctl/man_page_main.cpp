// Writes korvalinctl's man page (roff) to standard output from the texts of --help, at build
// time, so the page and the help never disagree.

#include <cstdio>
#include <string>
#include <string_view>

#include "ctl_texts.h"
#include "korvalin/program_version.h"

using namespace korvalin::ctl;

namespace {

// Text as roff: backslashes and hyphens escaped, no line starting with a control character.
std::string Roff(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (const char c : text) {
        if (lineStart && (c == '.' || c == '\'')) {
            out += "\\&";
        }
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else if (c == '\n') {
            out += '\n';
        } else {
            out += c;
        }
        lineStart = c == '\n';
    }
    return out;
}

// Paragraphs separated by blank lines become .PP paragraphs.
std::string Paragraphs(std::string_view text) {
    std::string out;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\n\n", start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        out += ".PP\n" + Roff(text.substr(start, end - start)) + "\n";
        start = end + 2;
    }
    return out;
}

void Print(const std::string& text) {
    std::fputs(text.c_str(), stdout);
}

}  // namespace

int main() {
    Print(".TH KORVALINCTL 1 \"\" \"korvalinctl " +
          std::string(korvalin::program_version::kFileVersion) + "\" \"User Commands\"\n");
    Print(".SH NAME\nkorvalinctl \\- " + Roff(kProgramSummary) + "\n");
    Print(
        ".SH SYNOPSIS\n.B korvalinctl\n[\\fIOPTIONS\\fR] \\fISUBCOMMAND\\fR [\\fIARGUMENTS\\fR]\n");
    Print(".SH DESCRIPTION\n" + Paragraphs(kProgramDescription));
    Print(".SH SUBCOMMANDS\n");
    for (const SubcommandHelp& help : Subcommands()) {
        Print(".TP\n.B " + Roff(help.name) + (help.synopsis.empty() ? "" : " ") +
              Roff(help.synopsis) + "\n" + Roff(help.summary) + ".\n");
        Print(".RS\n" + Paragraphs(help.details) + ".RE\n");
    }
    Print(".SH OPTIONS\n");
    for (const OptionHelp& option : Options()) {
        Print(".TP\n.B " + Roff(option.option) + "\n" + Roff(option.text) + ".\n");
    }
    Print(".SH EXIT STATUS\n");
    for (const OptionHelp& status : ExitStatuses()) {
        Print(".TP\n.B " + Roff(status.option) + "\n" + Roff(status.text) + ".\n");
    }
    Print(
        ".SH ENVIRONMENT\n.TP\n.B BVCMDS_PORTS\nThe map of COM numbers to devices, e.g. "
        "3=/dev/ttyUSB0;4=/dev/ttyS0; without it the serial devices of the machine, USB "
        "adapters first.\n");
    return 0;
}
