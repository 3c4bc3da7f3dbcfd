// Where the program finds its data directory, and the point as decimal separator whatever the
// user's locale.

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>
#include <cstdio>

#include "platform/data_directory.h"
#include "platform/decimal_point.h"

using namespace korvalin;

// Checks that the data directory is found from the executable's folder, and that numbers use a
// decimal point after a locale with a comma was active. DataDirectoryFrom takes both folders as
// arguments, so the tests can build small trees in a temporary directory. UseDecimalPoint acts on
// settings of the whole process, so each number test first sets a comma locale of its own and then
// calls it.
class AppSetupTest : public QObject {
    Q_OBJECT

  private slots:
    void dataDirectory_data() {
        QTest::addColumn<QString>("executableDirectory");  // relative to a temporary prefix
        QTest::addColumn<bool>("shareExists");
        QTest::addColumn<bool>("expectShare");
        QTest::newRow("installed: bin beside share/korvalin") << "bin" << true << true;
        QTest::newRow("no share/korvalin: current directory") << "bin" << false << false;
        QTest::newRow("unknown executable folder") << "" << true << false;
    }
    void dataDirectory() {
        QFETCH(QString, executableDirectory);
        QFETCH(bool, shareExists);
        QFETCH(bool, expectShare);
        QTemporaryDir prefix;
        QVERIFY(prefix.isValid());
        QDir(prefix.path()).mkpath(QStringLiteral("bin"));
        if (shareExists) {
            QDir(prefix.path()).mkpath(QStringLiteral("share/korvalin"));
        }
        // An unknown folder is passed as an empty string. Joining it to the prefix would give a
        // real folder instead.
        const QString exe =
            executableDirectory.isEmpty() ? QString() : prefix.filePath(executableDirectory);
        // This folder is not created; only its path is compared.
        const QString current = prefix.filePath(QStringLiteral("work"));
        const QString expected = expectShare ? prefix.filePath(QStringLiteral("share/korvalin"))
                                             : QDir::cleanPath(current);
        QCOMPARE(DataDirectoryFrom(exe, current), QDir::cleanPath(expected));
    }

    // A share/korvalin that is a file, not a folder, does not count.
    void dataDirectoryIgnoresAFile() {
        QTemporaryDir prefix;
        QDir(prefix.path()).mkpath(QStringLiteral("bin"));
        QDir(prefix.path()).mkpath(QStringLiteral("share"));
        QFile file(prefix.filePath(QStringLiteral("share/korvalin")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(DataDirectoryFrom(prefix.filePath(QStringLiteral("bin")), QStringLiteral("/tmp")),
                 QStringLiteral("/tmp"));
    }

    void decimalPointInQtNumbers() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Proves that the comma is really in force, so that the point below comes from
        // UseDecimalPoint.
        QCOMPARE(QLocale().toString(1.5), QStringLiteral("1,5"));
        UseDecimalPoint();
        QCOMPARE(QLocale().toString(1.5), QStringLiteral("1.5"));
        bool ok = false;
        QCOMPARE(QLocale().toDouble(QStringLiteral("2.25"), &ok), 2.25);
        QVERIFY(ok);
        // Grouping is off as well: no separator may appear between the thousands.
        QCOMPARE(QLocale().toString(20000), QStringLiteral("20000"));
    }

    void decimalPointInCFormatting() {
        // setlocale returns null for a locale that is not installed. The second is tried only if
        // the first fails, and without either there is no comma to replace.
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr &&
            std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") == nullptr) {
            QSKIP("no locale with a decimal comma is installed");
        }
        UseDecimalPoint();
        char text[16];
        std::snprintf(text, sizeof text, "%.1f", 1.5);
        QCOMPARE(QString::fromLatin1(text), QStringLiteral("1.5"));
    }
};

QTEST_MAIN(AppSetupTest)
#include "app_setup_test.moc"
