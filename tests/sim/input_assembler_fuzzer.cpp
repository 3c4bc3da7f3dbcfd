// libFuzzer entry for the simulator's request parser: arbitrary host bytes with arbitrary gaps
// (see decodeHostScript). The parser must agree with its model event by event, report only
// frames it received with a checksum that adds up, hold no more than one frame, and never ask
// to be woken without progress.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "assembler_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto report = korvalin::testing_support::playHostScript(
        korvalin::testing_support::decodeHostScript(data, size));
    if (report.broken) {
        std::fprintf(stderr, "%s\n", report.broken->c_str());
        std::abort();
    }
    return 0;
}
