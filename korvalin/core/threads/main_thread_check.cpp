#include "core/threads/main_thread_check.h"

#ifdef KORVALIN_CHECK_MAIN_THREAD

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace korvalin {

namespace {
// Static initialisation runs on the thread that starts the program.
const std::thread::id programMainThread = std::this_thread::get_id();
}  // namespace

void AssertMainThread(std::source_location where) {
    if (std::this_thread::get_id() == programMainThread) {
        return;
    }
    std::fprintf(stderr, "%s:%u: %s runs off the main thread\n", where.file_name(),
                 static_cast<unsigned>(where.line()), where.function_name());
    std::abort();
}

}  // namespace korvalin

#endif
