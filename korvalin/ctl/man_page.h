#pragma once
// korvalinctl's man page (roff), written from the texts of --help so that the two never
// disagree; the build writes it with korvalinctl_man_page.

#include <string>

namespace korvalin::ctl {

// The whole page; no line of it is longer than 80 columns.
std::string ManPage();

}  // namespace korvalin::ctl
