// ThreadSanitizer sees the Qt libraries uninstrumented: Qt's own threads (the test library's
// watchdog) synchronise through futexes it cannot see, so their teardown looks like a race.
// Only those Qt-internal reports are silenced; our cross-thread state is guarded by standard
// mutexes, which it does see.

extern "C" const char* __tsan_default_suppressions();

extern "C" const char* __tsan_default_suppressions() {
    return "race:QWaitCondition::~QWaitCondition\n"
           "race:QWaitCondition::wakeAll\n"
           "race:libQt6Test.so\n";
}
