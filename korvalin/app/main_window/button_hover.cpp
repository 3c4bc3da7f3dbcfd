#include "main_window/button_hover.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>

namespace korvalin {

ButtonHover::ButtonHover(std::vector<QAbstractButton*> buttons, const QWidget& normal,
                         const QWidget& highlight, QObject* parent)
    : QObject(parent), normal_(&normal), highlight_(&highlight) {
    for (QAbstractButton* button : buttons) {
        button->installEventFilter(this);
        buttons_.emplace_back(button);
    }
    HighlightNone();
}

void ButtonHover::HighlightNone() {
    Highlight(nullptr);
}

void ButtonHover::Highlight(const QObject* hovered) {
    if (!normal_ || !highlight_) {
        return;
    }
    for (QAbstractButton* button : buttons_) {
        if (button == nullptr) {
            continue;
        }
        const QFont font(button == hovered ? highlight_->font() : normal_->font());
        if (button->font() != font) {
            button->setFont(font);
        }
    }
}

// Entering a button highlights it alone; leaving it for the background, a label or the plot
// highlights none. From one button straight to the next the new one's enter follows the old
// one's leave.
bool ButtonHover::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
            Highlight(watched);
            break;
        case QEvent::Leave:
            HighlightNone();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace korvalin
