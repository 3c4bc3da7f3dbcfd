// ThreadSanitizer sees the Qt libraries uninstrumented: Qt's own threads (the test library's
// watchdog) synchronise through futexes it cannot see, so their teardown looks like a race.
// Only those Qt-internal reports are silenced; our cross-thread state is guarded by standard
// mutexes, which it does see.
//
// For the same reason the memory calls Qt makes itself (allocations, copies) are not judged:
// the raster engine fills large gradients on a pool of Qt's threads, as the Fusion style paints
// group boxes and scroll bars, and hands the work over through its own futexes. The program's
// own threads never run Qt code (the core is Qt-free and the main-thread hop is a queue of its
// own), so what is left out is Qt's traffic with itself; every access from the program's code is
// still checked.

extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_options();

extern "C" const char* __tsan_default_suppressions() {
    return "race:QWaitCondition::~QWaitCondition\n"
           "race:QWaitCondition::wakeAll\n"
           "race:libQt6Test.so\n";
}

extern "C" const char* __tsan_default_options() {
    return "ignore_noninstrumented_modules=1";
}
