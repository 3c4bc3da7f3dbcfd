// Main thread only, checked: in the sanitizer trees a call from another thread ends the program
// naming the function; elsewhere the check costs nothing and says nothing.
#include "core/threads/main_thread_check.h"

#include <gtest/gtest.h>

#include <thread>

namespace korvalin {
namespace {

void DocumentedMainThreadOnly() {
    AssertMainThread();
}

TEST(MainThreadCheck, PassesOnTheMainThread) {
    DocumentedMainThreadOnly();
}

TEST(MainThreadCheckDeathTest, AnotherThreadEndsTheProgramInTheSanitizerTrees) {
#ifdef KORVALIN_CHECK_MAIN_THREAD
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(std::thread(DocumentedMainThreadOnly).join(),
                 "DocumentedMainThreadOnly.*runs off the main thread");
#else
    std::thread(DocumentedMainThreadOnly).join();  // compiled out: nothing happens
#endif
}

}  // namespace
}  // namespace korvalin
