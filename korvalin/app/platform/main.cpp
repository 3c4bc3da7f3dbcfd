// Program entry: --help and --version before anything else, then the application object, the
// point as decimal separator, the directories, the main window, and the first search for the
// electronics once the window is on screen.

#include <QTimer>
#include <cstdio>
#include <exception>

#include "bvcmds.h"
#include "commands/connection_commands.h"
#include "core/commands/electronics_info.h"
#include "core/settings/settings_directory.h"
#include "main_window/main_form.h"
#include "platform/application.h"
#include "platform/data_directory.h"
#include "platform/decimal_point.h"
#include "platform/program_arguments.h"

int main(int argc, char* argv[]) {
    // Answered without a display: the application object would need one.
    switch (korvalin::ScanProgramArguments(argc, argv)) {
        case korvalin::ProgramRequest::Help:
            std::fputs(korvalin::ProgramHelpText().c_str(), stdout);
            return 0;
        case korvalin::ProgramRequest::Version:
            std::fputs(korvalin::ProgramVersionText(korvalin::DllVersionText(DLLVersion())).c_str(),
                       stdout);
            return 0;
        case korvalin::ProgramRequest::Run:
            break;
    }
    korvalin::Application app(argc, argv);
    // Qt has taken its own options out; anything left is not an option of the program.
    if (const auto error = korvalin::LeftOverArgumentsError(argc, argv)) {
        std::fputs(error->c_str(), stderr);
        return 2;
    }
    // The program ends from its shutdown timer, not when the splash or the last window hides.
    QApplication::setQuitOnLastWindowClosed(false);
    korvalin::UseDecimalPoint();

    // An exception from an event handler is shown where the events are delivered; one from
    // setting up the window ends the program after the same box.
    try {
        korvalin::MainFormSetup setup;
        setup.dataDirectory = korvalin::DataDirectory();
        setup.settingsDirectory = korvalin::DefaultSettingsDirectory();
        korvalin::TMainForm mainForm(std::move(setup));
        QObject::connect(&mainForm, &korvalin::TMainForm::Terminated, &app,
                         [] { QCoreApplication::exit(0); });
        mainForm.show();
        // The search starts once the window has been painted.
        QTimer::singleShot(0, &mainForm, [&mainForm] { mainForm.Connection().FindElectronics(); });
        return QApplication::exec();
    } catch (const std::exception& error) {
        app.ShowException(QString::fromLocal8Bit(error.what()));
    }
    return 0;
}
