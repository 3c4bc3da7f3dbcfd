#pragma once
// The assistant's tables show all they hold: never narrower than every shown column at the width
// of its widest text, never lower than the header and every row, so that no figure hides behind
// a scroll bar. Worked out from the texts and the style whenever the layout asks, so a font or
// style that arrives with the first showing counts too.

#include <QTableWidget>

namespace korvalin {

class FittedTable final : public QTableWidget {
    Q_OBJECT

  public:
    FittedTable(int rows, int columns, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // The texts, the rows or the shown columns changed: the layout asks again.
    void ContentsChanged() { updateGeometry(); }

  private:
    int ContentWidth() const;
    int ContentHeight() const;
};

}  // namespace korvalin
