// The file dialogs: OpenDialog1 and SaveDialog1 of the main window, with the request's title,
// filters and default extension; a cancelled dialog chooses nothing.

#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>

#include "modal_script.h"
#include "prompts/qt_user_prompts.h"

using namespace korvalin;
using korvalin::testing_support::ModalScript;

// Drives the open and save dialogs of QtUserPrompts over a bare main window, with no user present.
// The prompt call returns only once its dialog ends, so a ModalScript built beforehand holds the
// step that acts on the dialog. The step copies what it sees into locals, and the test compares
// these after the call has returned. One test accepts a typed name, the other rejects the dialog.
class FileDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    // The save dialog is SaveDialog1 with the request's title and filters, and a typed name
    // without extension gets the default one.
    void saveFileDialog() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        QString title;
        QStringList filters;
        QString dialogName;
        ModalScript script({[&](QDialog& dialog) {
            auto& files = *qobject_cast<QFileDialog*>(&dialog);
            title = files.windowTitle();
            filters = files.nameFilters();
            dialogName = files.objectName();
            // The directory is set before the name, so that the bare "run1" is taken inside the
            // temporary directory.
            files.setDirectory(dir.path());
            files.selectFile(QStringLiteral("run1"));
            // QFileDialog makes accept() protected; through the QDialog base it is public and
            // still runs the file dialog's own override.
            static_cast<QDialog&>(files).accept();
        }});
        const auto chosen = prompts.SaveFile(
            {QStringLiteral("Save Encoder Signal Data as:"),
             QStringLiteral("Korvalin Encoder Data (*.lis)|*.lis|All Files (*.*)|*.*"),
             QStringLiteral("lis")});
        QCOMPARE(dialogName, QStringLiteral("SaveDialog1"));
        QCOMPARE(title, QStringLiteral("Save Encoder Signal Data as:"));
        QCOMPARE(filters, (QStringList{"Korvalin Encoder Data (*.lis)", "All Files (*)"}));
        QVERIFY(chosen.has_value());
        // Both paths are cleaned so that only the place and the name count: "run1" with "lis" must
        // give run1.lis.
        QCOMPARE(QDir::cleanPath(*chosen),
                 QDir::cleanPath(dir.filePath(QStringLiteral("run1.lis"))));
    }

    void openFileDialogCancelled() {
        QMainWindow window;
        QtUserPrompts prompts(window, [] {});
        QString dialogName;
        ModalScript script({[&](QDialog& dialog) {
            dialogName = dialog.objectName();
            dialog.reject();
        }});
        const auto chosen = prompts.OpenFile({QStringLiteral("Choose Data File to Open"),
                                              QStringLiteral("All Files (*.*)|*.*|"),
                                              {}});
        QCOMPARE(dialogName, QStringLiteral("OpenDialog1"));
        QVERIFY(!chosen.has_value());
    }
};

QTEST_MAIN(FileDialogsTest)
#include "file_dialogs_test.moc"
