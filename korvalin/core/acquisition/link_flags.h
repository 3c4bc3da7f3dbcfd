#pragma once
// The flags by which the main thread and an acquisition thread hand the serial line to each
// other, and the software zero. Each has one writer at a time and is polled by the other side
// without locks, so each is atomic on its own; none guards another.
//
// Shared between threads:
//   field          writer                                 reader             when
//   stopRequested  main thread (stop, final stop);        running worker     each step
//                  worker (end of a replay, main thread
//                  gone)
//   finalStop      main thread, once                      main thread,       any time
//                                                         termination
//                                                         handlers
//   busy           main thread (start); worker (run       main thread        any time
//                  begins); termination handler (lowers)
//   refused        main thread (each start)               main thread        after a start
//   reviewHold     main thread (Back, review)             main thread        any time
//   zeroRequested  main thread raises (Zero Position);    status thread      each step
//                  status thread lowers as it takes it;
//                  main thread lowers with ClearZero
//   zeroOffset     status thread (taking the zero);       plot and status    each sample
//                  main thread (ClearZero)                threads
//   failedTrans-   running worker (each failed            anyone             any time
//   actions        transaction)

#include <atomic>
#include <cstdint>

namespace korvalin {

struct LinkFlags {
    std::atomic<bool> stopRequested{false};  // the running acquisition thread is to finish
    // The program is ending: raised once by the main thread, never lowered. From then on no
    // termination handler lowers stopRequested, so a thread that ends during the exit's pause
    // cannot let a later one run.
    std::atomic<bool> finalStop{false};
    // An acquisition thread owns the serial line. Raised by the main thread as it starts a worker
    // and again by the worker as its run begins; lowered by the worker's termination handler,
    // which runs on the main thread through the main-thread hop (on the worker itself once the
    // main thread is gone). The atomic's sequentially consistent store and load order it: what
    // a run wrote before lowering it is visible to whoever then reads it false.
    std::atomic<bool> busy{false};
    std::atomic<bool> refused{false};         // the last start found another thread busy
    std::atomic<bool> reviewHold{false};      // Back only recomputes the review time
    std::atomic<bool> zeroRequested{false};   // the next position read becomes zeroOffset
    std::atomic<std::int32_t> zeroOffset{0};  // raw position that reads as zero
    // Every transaction an acquisition thread lost since the program began: the line's quality,
    // and how a reader tells a sample it never saw from one the electronics never sent.
    std::atomic<std::uint64_t> failedTransactions{0};
};

}  // namespace korvalin
