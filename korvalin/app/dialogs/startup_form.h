#pragma once
// TStartup: the small splash that shows the progress of the electronics search, and the
// shutdown notice. It has no behaviour of its own: the search and the shutdown set its texts,
// show it, repaint it and hide it.

#include <QWidget>
#include <memory>

namespace Ui {
class TStartup;
}

namespace korvalin {

class TStartup : public QWidget {
    Q_OBJECT

  public:
    explicit TStartup(QWidget* owner = nullptr);
    ~TStartup() override;

    // The one text line, Label1.
    void SetText(const QString& text);
    QString Text() const;
    // Shows the splash centred on the screen and paints it at once, for callers that block the
    // event loop right after.
    void ShowNow();

  private:
    std::unique_ptr<Ui::TStartup> ui_;
};

}  // namespace korvalin
