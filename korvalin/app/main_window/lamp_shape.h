#pragma once
// A round lamp: the alarm and index indicators of the main window. The colour is the whole
// state; the status display sets it.

#include <QColor>
#include <QWidget>

namespace korvalin {

class LampShape : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor brushColor READ BrushColor WRITE SetBrushColor)

  public:
    explicit LampShape(QWidget* parent = nullptr);

    QColor BrushColor() const { return brush_; }
    void SetBrushColor(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor brush_;
};

}  // namespace korvalin

// uic names custom widgets without a namespace.
using korvalin::LampShape;
