#include "assistant/fitted_table.h"

#include <QHeaderView>
#include <algorithm>

namespace korvalin {

FittedTable::FittedTable(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent) {
    // A header that resizes its sections itself (to contents, or by style) moves the least size.
    for (const QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        connect(header, &QHeaderView::sectionResized, this, &FittedTable::ContentsChanged);
    }
}

QSize FittedTable::minimumSizeHint() const {
    return {ContentWidth(), ContentHeight()};
}

// No room is asked for beyond the contents; a layout that has more may still give it.
QSize FittedTable::sizeHint() const {
    return minimumSizeHint();
}

int FittedTable::ContentWidth() const {
    const QHeaderView& header = *horizontalHeader();
    int width = 2 * frameWidth();
    for (int column = 0; column < columnCount(); ++column) {
        if (!isColumnHidden(column)) {
            width += std::max(header.sectionSizeHint(column), sizeHintForColumn(column));
        }
    }
    // Hidden, not visible: the layout asks before the window is first shown, when nothing is.
    if (!verticalHeader()->isHidden()) {
        width += verticalHeader()->sizeHint().width();
    }
    return width;
}

int FittedTable::ContentHeight() const {
    int height = 2 * frameWidth();
    if (!horizontalHeader()->isHidden()) {
        height += horizontalHeader()->sizeHint().height();
    }
    for (int row = 0; row < rowCount(); ++row) {
        if (!isRowHidden(row)) {
            height += std::max(rowHeight(row), sizeHintForRow(row));
        }
    }
    return height;
}

}  // namespace korvalin
