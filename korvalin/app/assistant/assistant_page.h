#pragma once
// A measuring page of the installation assistant: what it does when it becomes the current page
// (forward or back), on the assistant's timer while it is, and when it is left. The page that
// comes next puts the window in its own view, so a page left needs not give the view back.

#include <QWizardPage>

namespace korvalin {

class AssistantSession;

class AssistantPage : public QWizardPage {
    Q_OBJECT

  public:
    // `session` must outlive the page.
    explicit AssistantPage(AssistantSession& session, QWidget* parent = nullptr);

    // The page has become the current one, after initializePage when it is entered forward.
    virtual void Arrive() {}
    // Every tick of the assistant's timer while the page is current.
    virtual void Poll() {}
    // The page stops being the current one: another page follows, or the assistant ends. Before
    // the next page's Arrive.
    virtual void Leave() {}

  protected:
    AssistantSession& Session() { return session_; }
    const AssistantSession& Session() const { return session_; }

  private:
    AssistantSession& session_;
};

}  // namespace korvalin
