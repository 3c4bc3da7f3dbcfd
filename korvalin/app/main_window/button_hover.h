#pragma once
// The hover highlighting of the command buttons: the button under the mouse gets the highlight
// font, every other one the normal font; the mouse away from all of them leaves none
// highlighted. The two fonts are read from their holders at each change, so a design that gives
// the holders other fonts changes the highlighting too. Each button gets its own copy.

#include <QObject>
#include <QPointer>
#include <vector>

class QAbstractButton;
class QWidget;

namespace korvalin {

class ButtonHover final : public QObject {
  public:
    // `normal` and `highlight` hold the fonts (BitBtn1 and BitBtn2).
    ButtonHover(std::vector<QAbstractButton*> buttons, const QWidget& normal,
                const QWidget& highlight, QObject* parent = nullptr);

    // Every button in the normal font.
    void HighlightNone();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Highlight(const QObject* hovered);

    std::vector<QPointer<QAbstractButton>> buttons_;
    // The window's controls go one by one when it closes; events may still arrive meanwhile.
    QPointer<const QWidget> normal_;
    QPointer<const QWidget> highlight_;
};

}  // namespace korvalin
