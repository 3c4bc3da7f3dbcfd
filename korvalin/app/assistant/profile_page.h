#pragma once
// The installation assistant's page that edits the acceptance profile, "acceptance.ini" in the
// settings folder: every limit in a box of its own, the pass band as a choice, what the loader
// had to replace by defaults, Save and Defaults. The profile in effect is the one the assistant
// judges by: loaded from the file, and replaced by the entries when they are saved or the page is
// left with Next. Entries are checked first; bad ones are refused with a message and change
// nothing.

#include <QWizardPage>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "assistant/profile_entries.h"
#include "core/assistant/acceptance_profile.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace korvalin {

class UserPrompts;

class ProfilePage final : public QWizardPage {
    Q_OBJECT

  public:
    // Loads the profile from `settingsDirectory` (an empty path: none was found, the defaults
    // apply). `prompts` must outlive the page.
    ProfilePage(std::filesystem::path settingsDirectory, UserPrompts& prompts,
                QWidget* parent = nullptr);

    const AcceptanceProfile& Profile() const { return profile_; }
    // What the loader had to replace by defaults when the file was last read; none after a save.
    const std::vector<std::string>& Messages() const { return messages_; }

    // Reads the file again; its profile is then the one in effect.
    void Reload();

    // The boxes show the profile in effect whenever the page is entered.
    void initializePage() override;
    // Next uses the entries, once they pass the check.
    bool validatePage() override;

  signals:
    void ProfileChanged(const korvalin::AcceptanceProfile& profile);

  private:
    void BuildControls();
    void Save();
    void ShowDefaults();
    void ShowProfile(const AcceptanceProfile& profile);
    void ShowMessages();
    ProfileEntries Entries() const;
    // The profile the entries give; otherwise tells the user what is wrong, under `heading`.
    std::optional<AcceptanceProfile> CheckedEntries(const QString& heading);
    void SetInEffect(const AcceptanceProfile& profile);
    QString FileName() const;

    std::filesystem::path directory_;
    UserPrompts& prompts_;
    AcceptanceProfile profile_;
    std::vector<std::string> messages_;
    QComboBox* passBandBox_ = nullptr;
    std::array<QLineEdit*, kProfileNumberCount> numberBoxes_{};
    QPlainTextEdit* messagesBox_ = nullptr;
    QLabel* statusLabel_ = nullptr;
};

}  // namespace korvalin
