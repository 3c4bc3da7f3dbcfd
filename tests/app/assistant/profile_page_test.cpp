// The acceptance profile editor: every limit in a box, entries refused with a message naming the
// box and what is wrong (and nothing changed, on disk or in effect), the editor's ranges the
// ones the file's reader keeps, a save the next load reads back as saved, the loader's messages
// about a bad file shown, Defaults and Next.

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "assistant/profile_entries.h"
#include "assistant/profile_page.h"
#include "core/text/whole_file.h"
#include "platform/qt_text.h"
#include "scripted_prompts.h"

using namespace korvalin;
using korvalin::testing_support::ScriptedPrompts;

namespace {

const QString kNotSaved = QStringLiteral("Error: The acceptance limits were not saved:\n");

// The key of each box in the profile file, in the order of ProfileNumber.
const std::array<std::string_view, kProfileNumberCount> kFileKeys{
    "weak_travel_pass_percent", "weak_travel_fail_percent",  "offset_pass_percent",
    "offset_fail_percent",      "amplitude_ratio_pass_low",  "amplitude_ratio_pass_high",
    "amplitude_ratio_fail_low", "amplitude_ratio_fail_high", "phase_error_pass_degrees",
    "phase_error_fail_degrees", "minimum_travel_counts",     "index_timeout_seconds",
    "distance_error_pass_ppm",  "distance_error_fail_ppm",
};

// Limits away from every default, with digits a careless conversion would lose.
AcceptanceProfile EditedProfile() {
    AcceptanceProfile profile;
    profile.strengthPassBand = SignalBand::Marginal;
    profile.weakTravelPercent = {0.1, 12.5};
    profile.offsetPercent = {3.3, 7.7};
    profile.amplitudeRatio = {0.97, 1.03, 0.85, 1.15};
    profile.phaseErrorDegrees = {2.25, 4.5};
    profile.minimumTravelCounts = 123456;
    profile.indexTimeoutSeconds = 42.5;
    profile.distanceErrorPpm = {20, 150.125};
    return profile;
}

std::string ValueText(double value) {
    return QString::number(value, 'g', 17).toStdString();
}

bool FileReaderKeeps(ProfileNumber number, const std::string& text) {
    const std::string_view key = kFileKeys[static_cast<std::size_t>(number)];
    const AcceptanceProfileReading reading =
        ParseAcceptanceProfile(std::string(key) + "=" + text + "\n");
    const std::string own = std::string(key) + ": ";
    return std::none_of(reading.messages.begin(), reading.messages.end(),
                        [&](const std::string& message) { return message.starts_with(own); });
}

bool EditorTakes(ProfileNumber number, const std::string& text) {
    ProfileEntries entries = EntriesOf(AcceptanceProfile{});
    entries.texts[static_cast<std::size_t>(number)] = text;
    const std::string own = std::string(FieldOf(number).name) + ": ";
    const ProfileEntryCheck check = CheckProfileEntries(entries);
    return std::none_of(
        check.problems.begin(), check.problems.end(),
        [&](const ProfileEntryProblem& problem) { return problem.message.starts_with(own); });
}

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
        QTest::newRow("empty") << "PhaseFailBox"
                               << "  "
                               << "Phase error fail limit: enter a number.";
        QTest::newRow("decimal comma") << "DistancePassBox"
                                       << "2,5"
                                       << "Distance error pass limit: \"2,5\" is not a number.";
        QTest::newRow("overflow") << "IndexTimeoutBox"
                                  << "1e400"
                                  << "Index time-out: \"1e400\" is not a number.";
        QTest::newRow("fraction of a count") << "MinimumTravelBox"
                                             << "1000.5"
                                             << "Minimum travel: \"1000.5\" is not a whole number.";
        QTest::newRow("above range") << "PhasePassBox"
                                     << "50"
                                     << "Phase error pass limit: \"50\" is out of range (0 to 45).";
        QTest::newRow("below range")
            << "RatioFailLowBox"
            << "0.4"
            << "Amplitude ratio fail low: \"0.4\" is out of range (0.5 to 1).";
        QTest::newRow("negative") << "WeakTravelPassBox"
                                  << "-1"
                                  << "Weak travel pass limit: \"-1\" is out of range (0 to 100).";
        QTest::newRow("no travel") << "MinimumTravelBox"
                                   << "0"
                                   << "Minimum travel: \"0\" is out of range (1 to 2147483647).";
        QTest::newRow("pass above fail")
            << "OffsetPassBox"
            << "12"
            << "Offset: the pass limit 12 is above the fail limit 10; a pass limit cannot be "
               "beyond its fail limit.";
        QTest::newRow("fail below pass")
            << "WeakTravelFailBox"
            << "1.5"
            << "Weak travel: the pass limit 2 is above the fail limit 1.5; a pass limit cannot be "
               "beyond its fail limit.";
        QTest::newRow("low pass end below low fail end")
            << "RatioPassLowBox"
            << "0.85"
            << "Amplitude ratio, low end: the pass limit 0.85 is below the fail limit 0.9; a pass "
               "limit cannot be beyond its fail limit.";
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

    // Whatever the editor takes, the file's reader keeps; what it refuses, the reader would
    // replace: at both ends of every range, just inside and just outside.
    void editorRangesAreTheFilesRanges() {
        for (const ProfileNumberField& field : ProfileNumberFields()) {
            const double step = field.whole ? 1.0 : 1e-6;
            for (const double end : {field.low, field.high}) {
                const double outside = end == field.low ? end - step : end + step;
                QVERIFY2(EditorTakes(field.number, ValueText(end)), field.name.data());
                QVERIFY2(FileReaderKeeps(field.number, ValueText(end)), field.name.data());
                QVERIFY2(!EditorTakes(field.number, ValueText(outside)), field.name.data());
                QVERIFY2(!FileReaderKeeps(field.number, ValueText(outside)), field.name.data());
            }
        }
    }

    void saveAndReloadRoundTrip() {
        ProfilePage page(Directory(), prompts_);
        QSignalSpy changed(&page, &ProfilePage::ProfileChanged);
        Enter(page, EditedProfile());
        Click(page, "SaveProfileButton");
        QCOMPARE(prompts_.asked, QStringList());
        QCOMPARE(page.Profile(), EditedProfile());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.front().front().value<AcceptanceProfile>(), EditedProfile());
        QCOMPARE(page.findChild<QLabel*>(QStringLiteral("ProfileStatusLabel"))->text(),
                 QStringLiteral("Saved to %1.").arg(QString::fromStdString(File().string())));

        const AcceptanceProfileReading reading = LoadAcceptanceProfile(Directory());
        QCOMPARE(reading.messages, std::vector<std::string>());
        QCOMPARE(reading.profile, EditedProfile());
        ProfilePage again(Directory(), prompts_);
        QCOMPARE(again.Profile(), EditedProfile());
        ShowsProfile(again, EditedProfile());
        QVERIFY(again.Messages().empty());
    }

    // The loader's messages are shown as it gave them; the boxes show what it used instead.
    void badFileMessagesShown() {
        QVERIFY(SaveAcceptanceProfile(Directory(), EditedProfile()));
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
        Enter(page, EditedProfile());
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
        QVERIFY(SaveAcceptanceProfile(Directory(), EditedProfile()));
        ProfilePage page(Directory(), prompts_);
        QSignalSpy changed(&page, &ProfilePage::ProfileChanged);
        Click(page, "DefaultsButton");
        ShowsProfile(page, AcceptanceProfile{});
        QCOMPARE(page.Profile(), EditedProfile());
        QCOMPARE(changed.count(), 0);

        QVERIFY(page.validatePage());
        QCOMPARE(page.Profile(), AcceptanceProfile{});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(LoadAcceptanceProfile(Directory()).profile, EditedProfile());

        // Entered again, the page shows the profile in effect, not what was typed and left.
        Box(page, "PhasePassBox").setText(QStringLiteral("1"));
        page.initializePage();
        QCOMPARE(Box(page, "PhasePassBox").text(), QStringLiteral("3"));
        QCOMPARE(prompts_.asked, QStringList());
    }
};

QTEST_MAIN(ProfilePageTest)
#include "profile_page_test.moc"
