#pragma once
// The check behind "main thread only": functions documented so call AssertMainThread first. The
// main thread is the one that started the program, recorded as the program loads. In the
// sanitizer trees a call from any other thread prints the function and aborts; elsewhere the
// check compiles to nothing.
//
// Implemented in main_thread_check.cpp.

#include <source_location>

namespace korvalin {

#ifdef KORVALIN_CHECK_MAIN_THREAD
void AssertMainThread(std::source_location where = std::source_location::current());
#else
inline void AssertMainThread() {}
#endif

}  // namespace korvalin
