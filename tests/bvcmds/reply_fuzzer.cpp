// libFuzzer entry for the library's handling of device answers: the input picks a call and
// the bytes the device sends back through a pseudo-terminal (see decodeReplyCase). The call
// must return a documented result, leave its outputs alone on failure, deliver what the
// device sent on success, and never hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "reply_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static korvalin::testing_support::ReplyHarness harness;
    const auto broken = harness.run(korvalin::testing_support::decodeReplyCase(data, size)).broken;
    if (broken) {
        std::fprintf(stderr, "%s\n", broken->c_str());
        std::abort();
    }
    return 0;
}
