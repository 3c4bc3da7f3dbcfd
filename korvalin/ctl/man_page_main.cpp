// Writes korvalinctl's man page (roff) to standard output, at build time.

#include <cstdio>

#include "man_page.h"

int main() {
    std::fputs(korvalin::ctl::ManPage().c_str(), stdout);
    return 0;
}
