// The Help menu and the Help button of the two search prompts open the help pages of the data
// directory; a page that is missing, or cannot be shown, is reported instead of ignored. The
// build puts the pages where the program built beside them looks.

#include <QAbstractButton>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "main_window/main_form.h"
#include "modal_script.h"
#include "platform/data_directory.h"
#include "scripted_prompts.h"

using namespace korvalin;
using korvalin::testing_support::ModalScript;
using korvalin::testing_support::ScriptedPrompts;

namespace {

// Where the build put the program; its data directory is beside it.
const QString kProgramDirectory = QStringLiteral(KORVALIN_PROGRAM_DIR);

const QStringList kPages = {QStringLiteral("index.html"), QStringLiteral("noKorvalin.html"),
                            QStringLiteral("mainwizard.html"), QStringLiteral("assistant.html")};

QString BuiltDataDirectory() {
    return DataDirectoryFrom(kProgramDirectory, QStringLiteral("/nonexistent"));
}

QString PagePath(const QString& dataDirectory, const QString& page) {
    return QDir(dataDirectory).absoluteFilePath(QStringLiteral("help/") + page);
}

QString ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// A window of its own settings directory and the given data directory. Null prompts: the real
// message boxes.
std::unique_ptr<TMainForm> MakeWindow(const QTemporaryDir& settings, const QString& dataDirectory,
                                      std::unique_ptr<UserPrompts> prompts) {
    MainFormSetup setup;
    setup.prompts = std::move(prompts);
    setup.dataDirectory = dataDirectory;
    setup.settingsDirectory = settings.path().toStdString();
    return std::make_unique<TMainForm>(std::move(setup));
}

QMessageBox& Box(QDialog& dialog) {
    auto* box = qobject_cast<QMessageBox*>(&dialog);
    if (box == nullptr) {
        qFatal("expected a message box, got %s", dialog.metaObject()->className());
    }
    return *box;
}

// Notes the text of the box, then presses its button `text`.
ModalScript::Step Press(const QString& text, QString* seenText = nullptr) {
    return [=](QDialog& dialog) {
        QMessageBox& box = Box(dialog);
        if (seenText != nullptr) {
            *seenText = box.text();
        }
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == text) {
                button->click();
                return;
            }
        }
        qFatal("no button %s", qPrintable(text));
    };
}

}  // namespace

// Stands in for the desktop's browser: collects the file URLs the program asks to open.
class UrlCatcher : public QObject {
    Q_OBJECT

  public:
    QList<QUrl> opened;

  public slots:
    void Open(const QUrl& url) { opened << url; }
};

class HelpMenuTest : public QObject {
    Q_OBJECT

    UrlCatcher catcher_;
    QTemporaryDir settings_;

    void CatchUrls() {
        catcher_.opened.clear();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher_, "Open");
    }

  private slots:
    void init() { CatchUrls(); }
    void cleanup() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    void buildPutsThePagesInTheProgramsDataDirectory() {
        QCOMPARE(BuiltDataDirectory(),
                 QDir::cleanPath(kProgramDirectory + QStringLiteral("/../share/korvalin")));
        for (const QString& page : kPages) {
            QVERIFY2(QFile::exists(PagePath(BuiltDataDirectory(), page)), qPrintable(page));
        }
    }

    // Pages are read offline and in any browser: no scripts, and every link between them lands
    // on a page that exists.
    void pagesAreSelfContained() {
        static const QRegularExpression link(QStringLiteral("href=\"([^\"#]*)(#[^\"]*)?\""));
        for (const QString& page : kPages) {
            const QString text = ReadAll(PagePath(BuiltDataDirectory(), page));
            QVERIFY2(!text.isEmpty(), qPrintable(page));
            QVERIFY2(!text.contains(QStringLiteral("<script"), Qt::CaseInsensitive),
                     qPrintable(page));
            for (const QRegularExpressionMatch& match : link.globalMatch(text)) {
                const QString target = match.captured(1);
                if (target.isEmpty()) {
                    continue;  // an anchor on the same page
                }
                QVERIFY2(kPages.contains(target),
                         qPrintable(page + QStringLiteral(" -> ") + target));
            }
        }
    }

    // The wizard's page sends its reader to the assistant before its own steps begin.
    void wizardPagePointsToTheAssistantFirst() {
        const QString text =
            ReadAll(PagePath(BuiltDataDirectory(), QStringLiteral("mainwizard.html")));
        const qsizetype heading = text.indexOf(QStringLiteral("</h1>"));
        QVERIFY(heading > 0);
        const qsizetype firstParagraphEnd = text.indexOf(QStringLiteral("</p>"), heading);
        QVERIFY(firstParagraphEnd > heading);
        const QString first = text.mid(heading, firstParagraphEnd - heading);
        QVERIFY2(first.contains(QStringLiteral("href=\"assistant.html\"")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("Ctrl+I")));
    }

    void menuItemOpensItsPage_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<bool>("byKey");
        QTest::addColumn<QString>("page");
        QTest::newRow("wizard, menu") << "Encoderinstallationwizard1" << QKeySequence(Qt::Key_F8)
                                      << false << "mainwizard.html";
        QTest::newRow("wizard, F8") << "Encoderinstallationwizard1" << QKeySequence(Qt::Key_F8)
                                    << true << "mainwizard.html";
        QTest::newRow("help, menu")
            << "Korvalinsoftwarehelp1" << QKeySequence(Qt::Key_F1) << false << "index.html";
        QTest::newRow("help, F1") << "Korvalinsoftwarehelp1" << QKeySequence(Qt::Key_F1) << true
                                  << "index.html";
    }
    void menuItemOpensItsPage() {
        QFETCH(QString, item);
        QFETCH(QKeySequence, shortcut);
        QFETCH(bool, byKey);
        QFETCH(QString, page);
        auto owned = std::make_unique<ScriptedPrompts>();
        ScriptedPrompts& prompts = *owned;
        auto form = MakeWindow(settings_, BuiltDataDirectory(), std::move(owned));
        auto* action = form->findChild<QAction*>(item);
        QVERIFY(action != nullptr);
        QCOMPARE(action->shortcut(), shortcut);
        if (byKey) {
            form->show();
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form.get()));
            QTest::keySequence(form.get(), shortcut);
        } else {
            action->trigger();
        }
        QCOMPARE(catcher_.opened,
                 QList<QUrl>{QUrl::fromLocalFile(PagePath(BuiltDataDirectory(), page))});
        QCOMPARE(prompts.asked, QStringList{});
    }

    // The Help button of both prompts shows the page on the electronics not being found and
    // leaves the prompt up for the real answer.
    void promptHelpOpensTheNoElectronicsPage_data() {
        QTest::addColumn<bool>("recovery");
        QTest::addColumn<QString>("answer");
        QTest::newRow("cannot detect") << false << "&Ignore";
        QTest::newRow("communication error") << true << "&No";
    }
    void promptHelpOpensTheNoElectronicsPage() {
        QFETCH(bool, recovery);
        QFETCH(QString, answer);
        auto form = MakeWindow(settings_, BuiltDataDirectory(), nullptr);
        ModalScript script({Press(QStringLiteral("&Help")), Press(answer)});
        if (recovery) {
            QCOMPARE(form->Prompts().CommunicationError(), RecoveryChoice::DemoMode);
        } else {
            QCOMPARE(form->Prompts().CannotDetect(QString()), SearchFailedChoice::Ignore);
        }
        QVERIFY(script.Done());
        QCOMPARE(catcher_.opened, QList<QUrl>{QUrl::fromLocalFile(PagePath(
                                      BuiltDataDirectory(), QStringLiteral("noKorvalin.html")))});
    }

    void missingPageIsReported_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("page");
        QTest::newRow("wizard") << "Encoderinstallationwizard1"
                                << "mainwizard.html";
        QTest::newRow("help") << "Korvalinsoftwarehelp1"
                              << "index.html";
    }
    void missingPageIsReported() {
        QFETCH(QString, item);
        QFETCH(QString, page);
        QTemporaryDir emptyData;
        auto owned = std::make_unique<ScriptedPrompts>();
        ScriptedPrompts& prompts = *owned;
        auto form = MakeWindow(settings_, emptyData.path(), std::move(owned));
        form->findChild<QAction*>(item)->trigger();
        QCOMPARE(prompts.asked, QStringList{QStringLiteral("Error: The help page %1 was not found.")
                                                .arg(PagePath(emptyData.path(), page))});
        QVERIFY(catcher_.opened.isEmpty());
    }

    // Over the prompt: the error box names the page, and the prompt comes back for its answer.
    void missingPromptPageIsReportedOverThePrompt() {
        QTemporaryDir emptyData;
        auto form = MakeWindow(settings_, emptyData.path(), nullptr);
        QString error;
        ModalScript script({Press(QStringLiteral("&Help")), Press(QStringLiteral("OK"), &error),
                            Press(QStringLiteral("&Retry"))});
        QCOMPARE(form->Prompts().CannotDetect(QString()), SearchFailedChoice::Retry);
        QVERIFY(script.Done());
        QCOMPARE(error, QStringLiteral("The help page %1 was not found.")
                            .arg(PagePath(emptyData.path(), QStringLiteral("noKorvalin.html"))));
        QVERIFY(catcher_.opened.isEmpty());
    }

    // A desktop that cannot show the page is told too. The offscreen platform has no browser.
    void pageThatCannotBeShownIsReported() {
        if (QGuiApplication::platformName() != QStringLiteral("offscreen")) {
            QSKIP("only the offscreen platform is sure to have no browser");
        }
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        auto owned = std::make_unique<ScriptedPrompts>();
        ScriptedPrompts& prompts = *owned;
        auto form = MakeWindow(settings_, BuiltDataDirectory(), std::move(owned));
        form->findChild<QAction*>(QStringLiteral("Korvalinsoftwarehelp1"))->trigger();
        QCOMPARE(
            prompts.asked,
            QStringList{QStringLiteral("Error: The help page %1 could not be opened: no web "
                                       "browser was found.")
                            .arg(PagePath(BuiltDataDirectory(), QStringLiteral("index.html")))});
    }
};

QTEST_MAIN(HelpMenuTest)
#include "help_menu_test.moc"
