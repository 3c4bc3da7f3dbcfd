#pragma once
// What the search's thread tells, brought to the window's thread: the port it tries and its end.
// The thread only stores into two atomics; a timer on the window's thread takes them. Qt's queued
// calls would do the same with less code, but their event queue synchronises where
// ThreadSanitizer cannot see it, and every hand-over then reads as a race.

#include <QObject>
#include <atomic>
#include <functional>

#include "core/electronics/electronics_search.h"

class QTimer;

namespace korvalin {

class SearchWatch final : public QObject {
    Q_OBJECT

  public:
    explicit SearchWatch(QObject& parent);

    // Callbacks for one run of the search. `portTried` and `ended` run on this object's thread;
    // the watch stops once `ended` has run.
    ElectronicsSearch::Callbacks Watch(std::function<void(int port)> portTried,
                                       std::function<void()> ended);

  private:
    void Look();

    QTimer* timer_ = nullptr;
    std::function<void(int)> portTried_;
    std::function<void()> ended_;
    std::atomic<int> port_{0};  // 0: no new port since the last look
    std::atomic<bool> finished_{false};
};

}  // namespace korvalin
