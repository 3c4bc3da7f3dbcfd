#pragma once
// A focus mark that shows on every control the keyboard reaches: a dotted rectangle in the
// control's text colour, so that it stands out on the black main window as on a grey dialog.
// The flat command buttons of the main window otherwise show none that can be seen. As usual on
// the desktop the marks appear once the user moves the focus with the keyboard.

#include <QProxyStyle>

namespace korvalin {

class FocusMarkStyle final : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

// Puts FocusMarkStyle over the application's style, once; the style's look stays otherwise.
void ShowFocusMarks();

}  // namespace korvalin
