#pragma once
// The program's application object: its title, and the last stop of an exception that escapes
// an event handler. Such an exception is written to standard error and shown in the error box
// over the active window; the event counts as handled and the program carries on.

#include <QApplication>
#include <QString>

namespace korvalin {

inline const QString kApplicationTitle = QStringLiteral("Korvalin Software for Vela-x and Orla-x");

class Application final : public QApplication {
  public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Standard error, then the error box. A box is already open (its loop delivers the events
    // that throw again), or this is not the window thread: standard error only.
    void ShowException(const QString& message);

  private:
    bool showing_ = false;
};

}  // namespace korvalin
