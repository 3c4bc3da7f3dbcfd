#include "assistant/profile_page.h"

#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "platform/qt_text.h"
#include "prompts/user_prompts.h"

namespace korvalin {
namespace {

// No limit needs more; it also keeps a pasted text out of the messages.
constexpr int kNumberBoxLength = 24;

// A row of the limits table: a pair of pass and fail boxes, or one box.
struct ProfileRow {
    const char* label;
    ProfileNumber first;
    std::optional<ProfileNumber> second;
};

const std::array<ProfileRow, 8> kProfileRows{{
    {"Weak travel (% of the travel)", ProfileNumber::WeakTravelPass, ProfileNumber::WeakTravelFail},
    {"X and Y offsets (% of full scale)", ProfileNumber::OffsetPass, ProfileNumber::OffsetFail},
    {"Amplitude ratio Y/X, low end", ProfileNumber::RatioPassLow, ProfileNumber::RatioFailLow},
    {"Amplitude ratio Y/X, high end", ProfileNumber::RatioPassHigh, ProfileNumber::RatioFailHigh},
    {"Phase error (degrees)", ProfileNumber::PhasePass, ProfileNumber::PhaseFail},
    {"Distance error (ppm)", ProfileNumber::DistancePass, ProfileNumber::DistanceFail},
    {"Minimum travel (counts)", ProfileNumber::MinimumTravel, std::nullopt},
    {"Index time-out (seconds)", ProfileNumber::IndexTimeout, std::nullopt},
}};

struct PassBandChoice {
    SignalBand band;
    const char* text;
};

// Poor is no choice: it would pass every strength.
const std::array<PassBandChoice, 3> kPassBandChoices{{
    {SignalBand::Optimal, "Optimal"},
    {SignalBand::Good, "Good"},
    {SignalBand::Marginal, "Marginal"},
}};

std::size_t BoxIndex(ProfileNumber number) {
    return static_cast<std::size_t>(number);
}

QPushButton* MakeButton(const QString& text, const char* name, QWidget& parent) {
    auto* button = new QPushButton(text, &parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

ProfilePage::ProfilePage(std::filesystem::path settingsDirectory, UserPrompts& prompts,
                         QWidget* parent)
    : QWizardPage(parent), directory_(std::move(settingsDirectory)), prompts_(prompts) {
    setObjectName(QStringLiteral("ProfilePage"));
    setTitle(QStringLiteral("Acceptance Profile"));
    setSubTitle(QStringLiteral(
        "The limits the assistant judges the installation by. A figure up to its pass limit "
        "passes, beyond its fail limit it fails; in between it is marginal."));
    BuildControls();
    Reload();
}

void ProfilePage::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* fileLabel = new QLabel(this);
    fileLabel->setObjectName(QStringLiteral("ProfileFileLabel"));
    fileLabel->setWordWrap(true);
    fileLabel->setTextFormat(Qt::PlainText);
    fileLabel->setText(directory_.empty()
                           ? QStringLiteral("No settings folder was found: the limits cannot be "
                                            "kept.")
                           : QStringLiteral("Kept in %1.").arg(FileName()));
    layout->addWidget(fileLabel);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Pass"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fail"), this), 0, 2);
    passBandBox_ = new QComboBox(this);
    passBandBox_->setObjectName(QStringLiteral("PassBandBox"));
    for (const PassBandChoice& choice : kPassBandChoices) {
        passBandBox_->addItem(QString::fromLatin1(choice.text), static_cast<int>(choice.band));
    }
    auto* bandLabel = new QLabel(QStringLiteral("Signal strength: weakest band that passes"), this);
    bandLabel->setBuddy(passBandBox_);
    grid->addWidget(bandLabel, 1, 0);
    grid->addWidget(passBandBox_, 1, 1);
    for (const ProfileNumberField& field : ProfileNumberFields()) {
        auto* box = new QLineEdit(this);
        box->setObjectName(ToQString(field.objectName));
        box->setMaxLength(kNumberBoxLength);
        box->setToolTip(ToQString(field.name));
        numberBoxes_[BoxIndex(field.number)] = box;
    }
    int row = 2;
    for (const ProfileRow& entry : kProfileRows) {
        auto* label = new QLabel(QString::fromLatin1(entry.label), this);
        label->setBuddy(numberBoxes_[BoxIndex(entry.first)]);
        grid->addWidget(label, row, 0);
        grid->addWidget(numberBoxes_[BoxIndex(entry.first)], row, 1);
        if (entry.second) {
            grid->addWidget(numberBoxes_[BoxIndex(*entry.second)], row, 2);
        }
        ++row;
    }
    layout->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    QPushButton* save = MakeButton(QStringLiteral("Save"), "SaveProfileButton", *this);
    QPushButton* defaults = MakeButton(QStringLiteral("Defaults"), "DefaultsButton", *this);
    buttons->addWidget(save);
    buttons->addWidget(defaults);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &ProfilePage::Save);
    connect(defaults, &QPushButton::clicked, this, &ProfilePage::ShowDefaults);

    statusLabel_ = new QLabel(this);
    statusLabel_->setObjectName(QStringLiteral("ProfileStatusLabel"));
    statusLabel_->setWordWrap(true);
    statusLabel_->setTextFormat(Qt::PlainText);
    layout->addWidget(statusLabel_);
    messagesBox_ = new QPlainTextEdit(this);
    messagesBox_->setObjectName(QStringLiteral("ProfileMessagesBox"));
    messagesBox_->setReadOnly(true);
    layout->addWidget(messagesBox_);
}

void ProfilePage::Reload() {
    AcceptanceProfileReading reading = LoadAcceptanceProfile(directory_);
    messages_ = std::move(reading.messages);
    ShowMessages();
    statusLabel_->clear();
    ShowProfile(reading.profile);
    SetInEffect(reading.profile);
}

void ProfilePage::initializePage() {
    ShowProfile(profile_);
}

bool ProfilePage::validatePage() {
    const std::optional<AcceptanceProfile> entered =
        CheckedEntries(QStringLiteral("These limits cannot be used:"));
    if (!entered) {
        return false;
    }
    SetInEffect(*entered);
    return true;
}

void ProfilePage::Save() {
    const std::optional<AcceptanceProfile> entered =
        CheckedEntries(QStringLiteral("The acceptance limits were not saved:"));
    if (!entered) {
        return;
    }
    if (!SaveAcceptanceProfile(directory_, *entered)) {
        const PromptOwner owner(prompts_, *this);
        prompts_.Error(directory_.empty()
                           ? QStringLiteral("The acceptance limits were not saved: no settings "
                                            "folder was found.")
                           : QStringLiteral("The acceptance limits could not be saved to %1. "
                                            "Check that you may write to the folder.")
                                 .arg(FileName()));
        return;
    }
    // The file now holds exactly these limits: nothing in it needs replacing any more.
    messages_.clear();
    ShowMessages();
    statusLabel_->setText(QStringLiteral("Saved to %1.").arg(FileName()));
    SetInEffect(*entered);
}

void ProfilePage::ShowDefaults() {
    ShowProfile(AcceptanceProfile{});
    statusLabel_->setText(QStringLiteral("The default limits are shown; Save keeps them."));
}

void ProfilePage::ShowProfile(const AcceptanceProfile& profile) {
    const ProfileEntries entries = EntriesOf(profile);
    passBandBox_->setCurrentIndex(
        passBandBox_->findData(static_cast<int>(entries.strengthPassBand)));
    for (std::size_t i = 0; i < kProfileNumberCount; ++i) {
        numberBoxes_[i]->setText(ToQString(entries.texts[i]));
    }
}

void ProfilePage::ShowMessages() {
    QStringList lines;
    for (const std::string& message : messages_) {
        lines << ToQString(message);
    }
    messagesBox_->setPlainText(lines.join(u'\n'));
    messagesBox_->setVisible(!messages_.empty());
}

ProfileEntries ProfilePage::Entries() const {
    ProfileEntries entries;
    // An item is always chosen: the box is filled once and never cleared.
    entries.strengthPassBand = static_cast<SignalBand>(passBandBox_->currentData().toInt());
    for (std::size_t i = 0; i < kProfileNumberCount; ++i) {
        entries.texts[i] = TextOf(*numberBoxes_[i]);
    }
    return entries;
}

std::optional<AcceptanceProfile> ProfilePage::CheckedEntries(const QString& heading) {
    ProfileEntryCheck check = CheckProfileEntries(Entries());
    if (check.profile) {
        return check.profile;
    }
    QStringList lines{heading};
    for (const ProfileEntryProblem& problem : check.problems) {
        lines << ToQString(problem.message);
    }
    {
        const PromptOwner owner(prompts_, *this);
        prompts_.Error(lines.join(u'\n'));
    }
    QLineEdit* first = numberBoxes_[BoxIndex(check.problems.front().number)];
    first->setFocus();
    first->selectAll();
    return std::nullopt;
}

void ProfilePage::SetInEffect(const AcceptanceProfile& profile) {
    if (profile == profile_) {
        return;
    }
    profile_ = profile;
    emit ProfileChanged(profile_);
}

QString ProfilePage::FileName() const {
    return QFile::decodeName(
        QByteArray::fromStdString((directory_ / kAcceptanceFileName).string()));
}

}  // namespace korvalin
