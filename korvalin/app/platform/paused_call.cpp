#include "platform/paused_call.h"

#include <QTimer>
#include <utility>

namespace korvalin {

PausedCall::PausedCall(const char* name, QObject& parent)
    : QObject(&parent), timer_(new QTimer(this)) {
    timer_->setObjectName(QString::fromLatin1(name));
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, &PausedCall::Run);
}

void PausedCall::Start(std::chrono::milliseconds pause, std::function<void()> then) {
    then_ = std::move(then);
    timer_->start(pause);
}

void PausedCall::Cancel() {
    timer_->stop();
    then_ = nullptr;
}

bool PausedCall::Pending() const {
    return timer_->isActive();
}

// The call may start the next pause, so it is taken out first.
void PausedCall::Run() {
    if (std::function<void()> then = std::exchange(then_, nullptr)) {
        then();
    }
}

}  // namespace korvalin
