#pragma once
// The hardware reset of demonstration mode: the reset line of COM1 and COM2 pulsed in turn, each
// port held open for 800 ms. The pause between the steps waits on a timer, so the window answers
// meanwhile; it tells when the last port has been closed again.

#include <QObject>
#include <cstddef>
#include <optional>

namespace korvalin {

class PausedCall;

class HardwareReset final : public QObject {
    Q_OBJECT

  public:
    explicit HardwareReset(QObject& parent);
    ~HardwareReset() override;

    // Starts the pulses unless they run already.
    void Start();
    bool Running() const { return heldPort_.has_value(); }
    // The exit: the port held is closed now and nothing more is pulsed; Finished is not told.
    void Abort();

  signals:
    void Finished();

  private:
    void Pulse(std::size_t step);
    void ReleaseHeldPort();

    PausedCall* pause_ = nullptr;
    std::optional<int> heldPort_;
};

}  // namespace korvalin
