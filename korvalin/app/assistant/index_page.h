#pragma once
// The assistant's index page, for models with an index mark: with the window in the Status and
// Setup view it gives the window's Center Index command (with its warning), then watches the
// status words the view's thread stores for the electronics to report the index centred, by the
// status display's own rule, within the acceptance profile's time-out, and records where.

#include <QElapsedTimer>
#include <optional>
#include <vector>

#include "assistant/assistant_page.h"
#include "core/acquisition/ring_cursor.h"
#include "core/assistant/index_check.h"
#include "core/views/status/status_view_model.h"

class QLabel;
class QPushButton;

namespace korvalin {

class IndexPage final : public AssistantPage {
    Q_OBJECT

  public:
    enum class Phase {
        Ready,      // waiting for the user's Center Index
        Requested,  // the command waits in the window's dispatcher
        Watching,   // sent: the status words tell when the index is centred
        Done,       // centred, or given up at the time-out
    };

    IndexPage(AssistantSession& session, QWidget* parent = nullptr);

    void initializePage() override;
    bool isComplete() const override;
    bool validatePage() override;
    void Arrive() override;
    void Poll() override;
    void Leave() override;

    Phase CurrentPhase() const { return phase_; }

  private:
    void CenterIndex();
    void StartWatching();
    void Watch();
    void Finish(const IndexSearch& search);
    void ShowState();

    QLabel* state_ = nullptr;
    QLabel* verdict_ = nullptr;
    QPushButton* center_ = nullptr;

    Phase phase_ = Phase::Ready;
    RingCursor cursor_;
    std::vector<std::int32_t> slots_;
    StatusDisplayState indexState_;
    QElapsedTimer watched_;
    std::optional<IndexCheck> check_;
    bool prompting_ = false;
};

}  // namespace korvalin
