#pragma once
// A pause on the GUI thread that does not block it: the call runs once the pause is over, and the
// event loop answers meanwhile. One call at a time; a new Start replaces a waiting call.
//
// The timer inside carries the given object name, so that a test can see whether a pause is on.

#include <QObject>
#include <chrono>
#include <functional>

class QTimer;

namespace korvalin {

class PausedCall final : public QObject {
    Q_OBJECT

  public:
    PausedCall(const char* name, QObject& parent);

    void Start(std::chrono::milliseconds pause, std::function<void()> then);
    // The waiting call is dropped.
    void Cancel();
    bool Pending() const;

  private:
    void Run();

    QTimer* timer_ = nullptr;
    std::function<void()> then_;
};

}  // namespace korvalin
