/*
 * Catches exceptions that leave an event handler, logs them to stderr and shows them in a message
 * box, so the event loop goes on.
 */
#include "platform/application.h"

#include <QMessageBox>
#include <QThread>
#include <cstdio>
#include <exception>

namespace korvalin {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // The name stays the program's file name: the window class and the desktop file go by it.
    setApplicationName(QStringLiteral("korvalin"));
    setApplicationDisplayName(kApplicationTitle);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowException(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown exception."));
    }
    // The event counts as handled, although its handler may have stopped halfway.
    return true;
}

void Application::ShowException(const QString& message) {
    std::fprintf(stderr, "%s: exception: %s\n", qPrintable(applicationName()), qPrintable(message));
    std::fflush(stderr);
    // The box runs its own event loop, so a further exception can arrive while it is open; that
    // one is only logged. So are those from other threads, which may not use widgets.
    if (showing_ || QThread::currentThread() != thread()) {
        return;
    }
    // Clears the flag on every way out, also when the box throws.
    struct Showing {
        bool& flag;
        explicit Showing(bool& showing) : flag(showing) { flag = true; }
        ~Showing() { flag = false; }
    } showing{showing_};
    QMessageBox box(QMessageBox::Critical, applicationDisplayName(), message, QMessageBox::Ok,
                    activeWindow());
    box.setObjectName(QStringLiteral("ExceptionBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace korvalin
