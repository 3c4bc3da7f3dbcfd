// Program entry: the application object, the point as decimal separator, the directories, the
// main window, and the first search for the electronics once the window is on screen.

#include <QApplication>
#include <QTimer>

#include "data_directory.h"
#include "decimal_point.h"
#include "korvalin/settings_directory.h"
#include "main_form.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvalin"));
    // The program ends from its shutdown timer, not when the splash or the last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    korvalin::UseDecimalPoint();

    korvalin::MainFormSetup setup;
    setup.dataDirectory = korvalin::DataDirectory();
    setup.settingsDirectory = korvalin::DefaultSettingsDirectory();
    korvalin::TMainForm mainForm(std::move(setup));
    QObject::connect(&mainForm, &korvalin::TMainForm::Terminated, &app,
                     [] { QCoreApplication::exit(0); });
    mainForm.show();
    // The search blocks the main thread; it starts once the window has been painted.
    QTimer::singleShot(0, &mainForm, &korvalin::TMainForm::FindElectronics);
    return QApplication::exec();
}
