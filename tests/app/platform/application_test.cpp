// The application object: the program's title, and an exception that escapes an event handler:
// the error box over the active window with the exception's message, a line on standard error,
// and the program running on; exceptions while the box is open are written but add no box.

#include <fcntl.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include "modal_script.h"
#include "platform/application.h"

using namespace korvalin;
using korvalin::testing_support::ModalScript;

namespace {

// Standard error goes to a file while this lives.
class StderrCapture {
  public:
    StderrCapture() : path_(directory_.filePath(QStringLiteral("stderr.txt"))) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int file =
            open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDERR_FILENO);
        close(file);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    QString Text() const {
        std::fflush(stderr);
        QFile file(path_);
        return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
    }

  private:
    QTemporaryDir directory_;
    QString path_;
    int saved_ = -1;
};

struct BoxSeen {
    QString name;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
};

// Notes what the box shows, runs `meanwhile` with it open, then presses OK.
ModalScript::Step SeeAndPressOk(BoxSeen* seen, std::function<void()> meanwhile = {}) {
    return [seen, meanwhile](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (box == nullptr) {
            qFatal("expected a message box, got %s", dialog.metaObject()->className());
        }
        if (seen != nullptr) {
            *seen = {box->objectName(), box->windowTitle(), box->text(), box->icon(),
                     box->parentWidget()};
        }
        if (meanwhile) {
            meanwhile();
        }
        box->button(QMessageBox::Ok)->click();
    };
}

// A window of the program, active, for the box to open over.
class ActiveWindow {
  public:
    ActiveWindow() {
        window_.resize(400, 300);
        window_.show();
        window_.activateWindow();
    }
    QMainWindow& Window() { return window_; }

  private:
    QMainWindow window_;
};

}  // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

  private slots:
    void programTitle() {
        QCOMPARE(QApplication::applicationDisplayName(),
                 QStringLiteral("Korvalin Software for Vela-x and Orla-x"));
        QCOMPARE(QApplication::applicationName(), QStringLiteral("korvalin"));
    }

    void exceptionFromAHandlerIsShownAndTheProgramGoesOn_data() {
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QString>("message");
        QTest::newRow("standard exception") << true << "Register table lost";
        QTest::newRow("anything else thrown") << false << "Unknown exception.";
    }
    void exceptionFromAHandlerIsShownAndTheProgramGoesOn() {
        QFETCH(bool, standard);
        QFETCH(QString, message);
        ActiveWindow active;
        QVERIFY(QTest::qWaitForWindowActive(&active.Window()));
        const StderrCapture captured;
        BoxSeen seen;
        const ModalScript script({SeeAndPressOk(&seen)});
        QTimer::singleShot(0, &active.Window(), [standard] {
            if (standard) {
                throw std::runtime_error("Register table lost");
            }
            throw 42;
        });
        QVERIFY(
            QTest::qWaitFor([&] { return script.Done() && !QApplication::activeModalWidget(); }));

        QCOMPARE(seen.name, QStringLiteral("ExceptionBox"));
        QCOMPARE(seen.title, QApplication::applicationDisplayName());
        QCOMPARE(seen.text, message);
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.parent, &active.Window());
        QVERIFY2(captured.Text().contains(QStringLiteral("korvalin: exception: ") + message),
                 qPrintable(captured.Text()));
        // The event loop goes on, and the window with it.
        bool later = false;
        QTimer::singleShot(0, &active.Window(), [&later] { later = true; });
        QVERIFY(QTest::qWaitFor([&] { return later; }));
        QVERIFY(active.Window().isVisible());
    }

    // While the box is open its loop delivers further events; those that throw are written out
    // but open no box of their own. Spare steps answer boxes that must not appear, so that a
    // box on a box ends the test instead of stacking.
    void exceptionsWhileTheBoxIsOpenAddNoBox() {
        ActiveWindow active;
        QVERIFY(QTest::qWaitForWindowActive(&active.Window()));
        const StderrCapture captured;
        constexpr int kUnderTheBox = 3;
        int thrown = 0;
        bool allThrownUnderTheBox = false;
        auto throwOne = [&thrown] {
            ++thrown;
            throw std::runtime_error("Frame lost " + std::to_string(thrown));
        };
        const ModalScript script(
            {SeeAndPressOk(nullptr,
                           [&] {
                               for (int i = 0; i < kUnderTheBox; ++i) {
                                   QTimer::singleShot(0, &active.Window(), throwOne);
                               }
                               allThrownUnderTheBox =
                                   QTest::qWaitFor([&] { return thrown == 1 + kUnderTheBox; });
                           }),
             SeeAndPressOk(nullptr), SeeAndPressOk(nullptr), SeeAndPressOk(nullptr)});
        QTimer::singleShot(0, &active.Window(), throwOne);
        QVERIFY(QTest::qWaitFor(
            [&] { return thrown == 1 + kUnderTheBox && !QApplication::activeModalWidget(); }));
        QVERIFY(allThrownUnderTheBox);
        QCOMPARE(script.Shown(), 1);
        const QString written = captured.Text();
        for (int i = 1; i <= 1 + kUnderTheBox; ++i) {
            QVERIFY2(written.contains(QStringLiteral("Frame lost %1\n").arg(i)),
                     qPrintable(written));
        }
    }
};

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    ApplicationTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "application_test.moc"
