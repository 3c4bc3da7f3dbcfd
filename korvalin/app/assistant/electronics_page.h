#pragma once
// The assistant's first page: the electronics it works with, as found by the window's search
// (which it starts when none are found), with the interpolation, the output setting and the
// resolution in the user's units, which the units dialog changes. Next needs live electronics.

#include "assistant/assistant_page.h"

class QFormLayout;
class QLabel;
class QPushButton;

namespace korvalin {

class ElectronicsPage final : public AssistantPage {
    Q_OBJECT

  public:
    ElectronicsPage(AssistantSession& session, QWidget* parent = nullptr);

    void initializePage() override;
    void Arrive() override;
    bool isComplete() const override;
    bool validatePage() override;
    void Poll() override;

  signals:
    // "Acceptance Profile...": the editor's page is to follow this one.
    void ProfileEditorWanted();

  private:
    QLabel* AddRow(const char* name, const QString& caption);
    void ShowFacts();
    void ShowProfile();
    bool Live() const;

    QLabel* state_ = nullptr;
    QLabel* model_ = nullptr;
    QLabel* firmware_ = nullptr;
    QLabel* port_ = nullptr;
    QLabel* interpolation_ = nullptr;
    QLabel* outputCaption_ = nullptr;
    QLabel* output_ = nullptr;
    QLabel* resolution_ = nullptr;
    QLabel* units_ = nullptr;
    QLabel* profile_ = nullptr;
    QPushButton* search_ = nullptr;
    QFormLayout* form_ = nullptr;
    bool wasLive_ = false;
    // The page starts one search by itself; more are the user's.
    bool searchedOnEntry_ = false;
};

}  // namespace korvalin
