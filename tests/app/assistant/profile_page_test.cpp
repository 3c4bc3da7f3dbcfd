// The acceptance profile editor's page: every limit in a box, entries refused with the check's
// messages (and nothing changed, on disk or in effect), a save the next load reads back as saved,
// the loader's messages about a bad file shown, Defaults and Next. The check itself is tested in
// the core (acceptance_profile_editing_test.cpp).

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "assistant/profile_page.h"
#include "core/assistant/acceptance_profile_editing.h"
#include "core/text/whole_file.h"
#include "edited_acceptance_profile.h"
#include "platform/qt_text.h"
#include "scripted_prompts.h"

using namespace korvalin;
using korvalin::testing_support::EditedAcceptanceProfile;
using korvalin::testing_support::ScriptedPrompts;

namespace {

const QString kNotSaved = QStringLiteral("Error: The acceptance limits were not saved:\n");

}  // namespace

class ProfilePageTest : public QObject {
    Q_OBJECT

    QTemporaryDir settings_;
    ScriptedPrompts prompts_;

    std::filesystem::path Directory() const { return settings_.path().toStdString(); }
    std::filesystem::path File() const { return Directory() / kAcceptanceFileName; }

    static QLineEdit& Box(ProfilePage& page, std::string_view name) {
        auto* box = page.findChild<QLineEdit*>(ToQString(name));
        if (box == nullptr) {
            qFatal("no box %s", std::string(name).c_str());
        }
        return *box;
    }
    static void Click(ProfilePage& page, const char* button) {
        page.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    }
    static QString Messages(ProfilePage& page) {
        return page.findChild<QPlainTextEdit*>(QStringLiteral("ProfileMessagesBox"))->toPlainText();
    }
    static void Enter(ProfilePage& page, const AcceptanceProfile& profile) {
        auto& band = *page.findChild<QComboBox*>(QStringLiteral("PassBandBox"));
        band.setCurrentIndex(band.findData(static_cast<int>(profile.strengthPassBand)));
        for (const ProfileNumberField& field : ProfileNumberFields()) {
            Box(page, field.objectName)
                .setText(ToQString(ProfileNumberText(profile, field.number)));
        }
    }
    static void ShowsProfile(ProfilePage& page, const AcceptanceProfile& profile) {
        QCOMPARE(page.findChild<QComboBox*>(QStringLiteral("PassBandBox"))->currentData().toInt(),
                 static_cast<int>(profile.strengthPassBand));
        for (const ProfileNumberField& field : ProfileNumberFields()) {
            QCOMPARE(Box(page, field.objectName).text(),
                     ToQString(ProfileNumberText(profile, field.number)));
        }
    }

  private slots:
    void init() {
        QVERIFY(settings_.isValid());
        std::filesystem::remove(File());
        prompts_ = ScriptedPrompts();
    }

    void bandIsAChoiceOfThePassingBands() {
        ProfilePage page(Directory(), prompts_);
        auto& band = *page.findChild<QComboBox*>(QStringLiteral("PassBandBox"));
        QCOMPARE(band.count(), 3);
        QCOMPARE(band.itemText(0), QStringLiteral("Optimal"));
        QCOMPARE(band.itemText(1), QStringLiteral("Good"));
        QCOMPARE(band.itemText(2), QStringLiteral("Marginal"));
        QCOMPARE(band.currentText(), QStringLiteral("Good"));
    }

    void badEntryIsRefused_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "OffsetPassBox"
                                 << "abc"
                                 << "Offset pass limit: \"abc\" is not a number.";
        QTest::newRow("pass above fail")
            << "OffsetPassBox"
            << "12"
            << "Offset: the pass limit 12 is above the fail limit 10; a pass limit cannot be "
               "beyond its fail limit.";
    }

    // Save and Next both refuse it: the box's message, the file as it was, the profile in effect
    // as it was.
    void badEntryIsRefused() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        ProfilePage page(Directory(), prompts_);
        const std::optional<std::string> fileBefore =
            ReadWholeFile(File(), kMaxAcceptanceFileBytes);
        QVERIFY(fileBefore.has_value());
        QSignalSpy changed(&page, &ProfilePage::ProfileChanged);
        Box(page, box.toStdString()).setText(typed);

        Click(page, "SaveProfileButton");
        QCOMPARE(prompts_.asked, QStringList{kNotSaved + message});
        QCOMPARE(ReadWholeFile(File(), kMaxAcceptanceFileBytes), fileBefore);
        QVERIFY(!page.validatePage());
        QCOMPARE(prompts_.asked.size(), 2);
        QVERIFY(prompts_.asked.last().endsWith(u'\n' + message));
        QCOMPARE(page.Profile(), AcceptanceProfile{});
        QCOMPARE(changed.count(), 0);
    }

    // Every problem is listed at once, so that one round of corrections is enough.
    void everyBadEntryIsListed() {
        ProfilePage page(Directory(), prompts_);
        Box(page, "OffsetPassBox").setText(QStringLiteral("x"));
        Box(page, "PhaseFailBox").setText(QStringLiteral("1"));
        Click(page, "SaveProfileButton");
        QCOMPARE(prompts_.asked,
                 QStringList{kNotSaved +
                             "Offset pass limit: \"x\" is not a number.\n"
                             "Phase error: the pass limit 3 is above the fail limit 1; a pass "
                             "limit cannot be beyond its fail limit."});
    }

    void saveAndReloadRoundTrip() {
        ProfilePage page(Directory(), prompts_);
        QSignalSpy changed(&page, &ProfilePage::ProfileChanged);
        Enter(page, EditedAcceptanceProfile());
        Click(page, "SaveProfileButton");
        QCOMPARE(prompts_.asked, QStringList());
        QCOMPARE(page.Profile(), EditedAcceptanceProfile());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.front().front().value<AcceptanceProfile>(), EditedAcceptanceProfile());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("ProfileStatusLabel"))->text(),
                 QStringLiteral("Saved to %1.").arg(QString::fromStdString(File().string())));

        const AcceptanceProfileReading reading = LoadAcceptanceProfile(Directory());
        QCOMPARE(reading.messages, std::vector<std::string>());
        QCOMPARE(reading.profile, EditedAcceptanceProfile());
        ProfilePage again(Directory(), prompts_);
        QCOMPARE(again.Profile(), EditedAcceptanceProfile());
        ShowsProfile(again, EditedAcceptanceProfile());
        QVERIFY(again.Messages().empty());
    }

    // The loader's messages are shown as it gave them; the boxes show what it used instead.
    void badFileMessagesShown() {
        QVERIFY(SaveAcceptanceProfile(Directory(), EditedAcceptanceProfile()));
        std::string text = *ReadWholeFile(File(), kMaxAcceptanceFileBytes);
        text.replace(text.find("offset_pass_percent=3.3"), 23, "offset_pass_percent=lots");
        text += "no_such_key=1\r\n";
        QVERIFY(ReplaceFileAtomically(File(), text));
        const AcceptanceProfileReading reading = LoadAcceptanceProfile(Directory());
        QCOMPARE(reading.messages.size(), std::size_t{2});

        ProfilePage page(Directory(), prompts_);
        QCOMPARE(page.Messages(), reading.messages);
        QCOMPARE(Messages(page), ToQString(reading.messages[0] + "\n" + reading.messages[1]));
        QVERIFY(Messages(page).contains(QStringLiteral("offset_pass_percent: \"lots\"")));
        QCOMPARE(page.Profile(), reading.profile);
        ShowsProfile(page, reading.profile);
        QCOMPARE(Box(page, "OffsetPassBox").text(), QStringLiteral("5"));

        // Saved, the file holds nothing to replace any more.
        Click(page, "SaveProfileButton");
        QCOMPARE(prompts_.asked, QStringList());
        QVERIFY(page.Messages().empty());
        QCOMPARE(Messages(page), QString());
        QVERIFY(LoadAcceptanceProfile(Directory()).messages.empty());
    }

    // A settings "folder" that is a file: the loader says so, and a save is told as failed,
    // changing nothing in effect.
    void unwritableFolderIsTold() {
        const std::filesystem::path blocked = Directory() / "blocked";
        QVERIFY(ReplaceFileAtomically(blocked, "not a folder"));
        ProfilePage page(blocked, prompts_);
        QCOMPARE(page.Messages().size(), std::size_t{1});
        QVERIFY(Messages(page).contains(QStringLiteral("could not be created")));
        QSignalSpy changed(&page, &ProfilePage::ProfileChanged);
        Enter(page, EditedAcceptanceProfile());
        Click(page, "SaveProfileButton");
        const QString file = QString::fromStdString((blocked / kAcceptanceFileName).string());
        QCOMPARE(prompts_.asked,
                 QStringList{QStringLiteral("Error: The acceptance limits could not be saved to "
                                            "%1. Check that you may write to the folder.")
                                 .arg(file)});
        QCOMPARE(page.Profile(), AcceptanceProfile{});
        QCOMPARE(changed.count(), 0);
        QVERIFY(!page.findChild<QLabel*>(QStringLiteral("ProfileStatusLabel"))
                     ->text()
                     .startsWith(QStringLiteral("Saved")));
    }

    // Defaults only fill the boxes; Next puts what they show in effect without saving it.
    void defaultsAndNext() {
        QVERIFY(SaveAcceptanceProfile(Directory(), EditedAcceptanceProfile()));
        ProfilePage page(Directory(), prompts_);
        QSignalSpy changed(&page, &ProfilePage::ProfileChanged);
        Click(page, "DefaultsButton");
        ShowsProfile(page, AcceptanceProfile{});
        QCOMPARE(page.Profile(), EditedAcceptanceProfile());
        QCOMPARE(changed.count(), 0);

        QVERIFY(page.validatePage());
        QCOMPARE(page.Profile(), AcceptanceProfile{});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(LoadAcceptanceProfile(Directory()).profile, EditedAcceptanceProfile());

        // Entered again, the page shows the profile in effect, not what was typed and left.
        Box(page, "PhasePassBox").setText(QStringLiteral("1"));
        page.initializePage();
        QCOMPARE(Box(page, "PhasePassBox").text(), QStringLiteral("3"));
        QCOMPARE(prompts_.asked, QStringList());
    }
};

QTEST_MAIN(ProfilePageTest)
#include "profile_page_test.moc"
