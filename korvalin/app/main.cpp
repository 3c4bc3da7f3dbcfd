// Program entry: the application object, the point as decimal separator, the directories, and
// the main window.

#include <QApplication>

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
    return QApplication::exec();
}
