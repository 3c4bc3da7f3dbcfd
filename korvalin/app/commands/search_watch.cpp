/*
 * Passes the search's progress through two atomics that a timer empties every 20 ms; Watch resets
 * them and starts the timer for each run.
 */
#include "commands/search_watch.h"

#include <QTimer>
#include <utility>

namespace korvalin {
namespace {

// The splash follows the ports within a frame or two, and the outcome comes as soon.
constexpr int kLookIntervalMs = 20;

}  // namespace

SearchWatch::SearchWatch(QObject& parent) : QObject(&parent), timer_(new QTimer(this)) {
    timer_->setObjectName(QStringLiteral("SearchWatch"));
    timer_->setInterval(kLookIntervalMs);
    connect(timer_, &QTimer::timeout, this, &SearchWatch::Look);
}

ElectronicsSearch::Callbacks SearchWatch::Watch(std::function<void(int port)> portTried,
                                                std::function<void()> ended) {
    portTried_ = std::move(portTried);
    ended_ = std::move(ended);
    port_ = 0;
    finished_ = false;
    timer_->start();
    // Both callbacks reach the atomics through `this`, so the watch must outlive the search that
    // calls them.
    return {[this](int port) { port_ = port; }, [this] { finished_ = true; }};
}

void SearchWatch::Look() {
    // Ports tried between two looks overwrite each other: after 3 and then 4, only 4 is told.
    // Within one look the port comes before the end.
    if (const int port = port_.exchange(0); port != 0 && portTried_) {
        portTried_(port);
    }
    if (finished_.exchange(false)) {
        timer_->stop();
        if (ended_) {
            ended_();
        }
    }
}

}  // namespace korvalin
