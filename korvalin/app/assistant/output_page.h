#pragma once
// The assistant's page on the output and the resolution: the interpolation, the output frequency
// (or index mode) and the resolution as the window reads them, the window's own commands to set
// them (with their prompts and range rules), and the known-distance check: the user notes where
// the head starts, moves it a known distance and types it in; the page shows the distance the
// encoder measured and its error in the user's units and in millionths.

#include <optional>

#include "assistant/assistant_page.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvalin {

class OutputPage final : public AssistantPage {
    Q_OBJECT

  public:
    OutputPage(AssistantSession& session, QWidget* parent = nullptr);

    void initializePage() override;
    void Arrive() override;
    void Poll() override;

  private:
    QLabel* AddValue(const char* name);
    // The newest position the status view stored, while it runs.
    std::optional<std::int32_t> NewestPosition() const;
    void NoteStart();
    void Measure();
    void ShowSettings();
    // The window's command with its prompt; the timer must not come back in meanwhile.
    void RunCommand(void (AssistantWindow::*command)());

    QLabel* interpolation_ = nullptr;
    QLabel* outputCaption_ = nullptr;
    QLabel* output_ = nullptr;
    QLabel* resolution_ = nullptr;
    QPushButton* setInterpolation_ = nullptr;
    QPushButton* setOutput_ = nullptr;
    QPushButton* noteStart_ = nullptr;
    QLabel* start_ = nullptr;
    QLineEdit* distance_ = nullptr;
    QPushButton* measure_ = nullptr;
    QLabel* measured_ = nullptr;
    QLabel* error_ = nullptr;
    QLabel* ppm_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* message_ = nullptr;

    std::optional<std::int32_t> startCounts_;
    bool prompting_ = false;
};

}  // namespace korvalin
