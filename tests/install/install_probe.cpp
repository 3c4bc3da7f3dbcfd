// A Qt plug-in that the installed program loads through QT_QPA_GENERIC_PLUGINS
// ("korvalinprobe:REPORT"), so the test drives the program exactly as installed. Once the window
// is live it notes the caption, presses F1's menu item with the desktop's opener replaced by a
// recorder, notes the page asked for, and ends the program through File > Exit, answering its
// question Yes. Every observation is one line of the report file.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QGenericPlugin>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QtPlugin>

namespace {

const QString kCaption = QStringLiteral("Quendel Korvalin Software");
const QString kDemoSuffix = QStringLiteral("Demo Mode");
constexpr int kPollMs = 100;

class InstallProbe : public QObject {
    Q_OBJECT

  public:
    explicit InstallProbe(const QString& reportPath) : report_(reportPath) {
        report_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        connect(&poll_, &QTimer::timeout, this, &InstallProbe::Step);
        // Qt makes the plug-in before the main thread can run timers: the polling starts with
        // the event loop.
        QMetaObject::invokeMethod(
            this, [this] { poll_.start(kPollMs); }, Qt::QueuedConnection);
    }

  public slots:
    // The desktop's opener: the page is noted instead of shown.
    void Open(const QUrl& url) { Note(QStringLiteral("help ") + url.toLocalFile()); }

  private:
    enum class Stage { WaitForLive, Exit, Answer };

    void Step() {
        QWidget* window = MainWindow();
        if (window == nullptr) {
            return;
        }
        switch (stage_) {
            case Stage::WaitForLive:
                if (IsLive(window->windowTitle())) {
                    Note(QStringLiteral("live ") + window->windowTitle());
                    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
                    Trigger(*window, "Korvalinsoftwarehelp1");
                    stage_ = Stage::Exit;
                }
                break;
            case Stage::Exit:
                Trigger(*window, "Exit1");
                stage_ = Stage::Answer;
                break;
            case Stage::Answer:
                AnswerYes();
                break;
        }
    }

    // The caption names the program, then what the view does ("Displaying Live Data"); in demo
    // mode it says so.
    static bool IsLive(const QString& title) {
        return title.startsWith(kCaption) && !title.endsWith(kDemoSuffix);
    }

    static QWidget* MainWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QStringLiteral("TMainForm") && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    void Trigger(QWidget& window, const char* name) {
        auto* action = window.findChild<QAction*>(QString::fromLatin1(name));
        if (action == nullptr) {
            Note(QStringLiteral("missing ") + QString::fromLatin1(name));
            return;
        }
        // Queued: an action that opens a modal question runs its loop outside this timer's
        // slot, so that the timer, which never fires into its own running slot, can answer it.
        QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
    }

    // The closing question, once it is up.
    void AnswerYes() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        // The program's own buttons ("&Yes", "&No"), known by their role.
        for (QAbstractButton* button : box->buttons()) {
            if (box->buttonRole(button) == QMessageBox::YesRole) {
                Note(QStringLiteral("exit"));
                button->click();
                poll_.stop();
                return;
            }
        }
    }

    void Note(const QString& line) {
        report_.write((line + u'\n').toUtf8());
        report_.flush();
    }

    QFile report_;
    QTimer poll_;
    Stage stage_ = Stage::WaitForLive;
};

class InstallProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "install_probe.json")

  public:
    QObject* create(const QString& key, const QString& parameters) override {
        if (key.compare(QStringLiteral("korvalinprobe"), Qt::CaseInsensitive) != 0) {
            return nullptr;
        }
        return new InstallProbe(parameters);
    }
};

}  // namespace

#include "install_probe.moc"
