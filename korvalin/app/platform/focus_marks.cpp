#include "platform/focus_marks.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

namespace korvalin {
namespace {

// Inside the edge of a flat button, clear of the caption.
constexpr int kToolButtonMarkInset = 2;

void DrawFocusMark(const QStyleOption& option, const QRect& rect, QPainter& painter) {
    if ((option.state & QStyle::State_KeyboardFocusChange) == 0) {
        return;  // focus from the mouse: no mark, as elsewhere on the desktop
    }
    painter.save();
    QPen pen(option.palette.color(QPalette::WindowText), 1, Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

}  // namespace

void FocusMarkStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                   QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect && option != nullptr && painter != nullptr) {
        DrawFocusMark(*option, option->rect, *painter);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// A flat button's own mark, where the style draws one at all, is hardly to be seen on black: the
// button is drawn without it and gets this one.
void FocusMarkStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                        QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (control != CC_ToolButton || button == nullptr || (button->state & State_HasFocus) == 0) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionToolButton unfocused(*button);
    unfocused.state &= ~State_HasFocus;
    QProxyStyle::drawComplexControl(control, &unfocused, painter, widget);
    const int inset = kToolButtonMarkInset;
    DrawFocusMark(*button, button->rect.adjusted(inset, inset, -inset, -inset), *painter);
}

// Some styles mark a focused push button only by the outline a default button has anyway, so the
// default button shows no change: it gets the mark where a focus rectangle goes. A style that
// draws one there itself has it drawn twice in the same place.
void FocusMarkStyle::drawControl(ControlElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && option != nullptr && painter != nullptr &&
        (option->state & State_HasFocus) != 0) {
        DrawFocusMark(*option, subElementRect(SE_PushButtonFocusRect, option, widget), *painter);
    }
}

void ShowFocusMarks() {
    // Over the style object in use, not one made anew by name: a name is looked up among the
    // style plugins, and loading one in a running program is a cost for nothing. The proxy
    // takes the old style over, so setStyle does not delete it.
    if (dynamic_cast<FocusMarkStyle*>(QApplication::style()) == nullptr) {
        QApplication::setStyle(new FocusMarkStyle(QApplication::style()));
    }
}

}  // namespace korvalin
