/*
 * Draws frames, bevels and scale words on the client area from an event filter, ahead of the
 * area's own paint handling. Each paint asks the state function what is on screen and reads the
 * controls' geometry afresh, so nothing here goes stale after a move. The status view's decoration
 * comes first, then the part common to all views. A change of state or geometry shows only once
 * the client area paints again.
 */
#include "main_window/window_decorations.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <initializer_list>

#include "platform/form_fonts.h"
#include "ui_TMainForm.h"

namespace korvalin {
namespace {

// Between a group's controls and its frame.
constexpr int kFrameMargin = 6;
// Between the frame's gap and the title's text.
constexpr int kGapMargin = 3;
// Between the scale words and the strips beside the bar.
constexpr int kWordGap = 4;

// The rectangle starts null, and uniting with a null rectangle gives the other one, so the origin
// does not creep into the result. Hidden controls count as well, which keeps a frame's size
// steady. Geometry is relative to the parent, so the controls have to lie directly on the painted
// area.
QRect Bounds(std::initializer_list<const QWidget*> controls) {
    QRect bounds;
    for (const QWidget* control : controls) {
        bounds = bounds.united(control->geometry());
    }
    return bounds;
}

// A frame around `members` whose top edge runs through the middle of `title`, broken where the
// title's text is.
void GroupFrame(QPainter& painter, const QLabel& title, const QRect& members) {
    const QRect titleRect = title.geometry();
    const int top = titleRect.center().y();
    // Takes the title into account in case it starts further left than the members. In the small
    // design the acquisition group has its title at 176 and its first button at 168, so the
    // frame's left edge is at 168 - 6 = 162 and the gap begins at 176 - 3 = 173.
    const int left = std::min(members.left(), titleRect.left()) - kFrameMargin;
    const int right = members.right() + kFrameMargin;
    const int bottom = members.bottom() + kFrameMargin;
    // The text's own width, not the label's, which may be much wider and would leave too long a
    // gap. The gap starts at the label's left edge, so it fits a left-aligned title.
    const int textWidth = title.fontMetrics().horizontalAdvance(title.text());
    const int gapLeft = titleRect.left() - kGapMargin;
    // Stops at the frame's right edge, so that a long title cannot make the second top line run
    // backwards outside the frame.
    const int gapRight = std::min(titleRect.left() + textWidth + kGapMargin, right);

    painter.setPen(kFrameGrey);
    painter.drawLine(left, top, gapLeft, top);
    painter.drawLine(gapRight, top, right, top);
    painter.drawLine(left, top, left, bottom);
    painter.drawLine(right, top, right, bottom);
    painter.drawLine(left, bottom, right, bottom);
}

// White top and left edge, grey bottom and right edge, one pixel outside the control.
void Bevel(QPainter& painter, const QWidget& control, const QColor& light = Qt::white) {
    // A button at x 168 and 86 wide covers 168 to 253, so its bevel lies at 167 and 254. The
    // neighbour at 258 has its bevel at 257, so a spacing of four pixels keeps the two apart.
    const QRect r = control.geometry().adjusted(-1, -1, 1, 1);
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn after the light edges, so the corners both colours share, bottom left and top right,
    // end up grey.
    painter.setPen(kFrameGrey);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

// The copy takes the control pointers as they are now, so the form must already be set up. `state`
// must hold a function, as it is called at every paint without a test.
WindowDecorations::WindowDecorations(const Ui::TMainForm& ui,
                                     std::function<DecorationState()> state, int verticalFontPixels,
                                     QObject* parent)
    : QObject(parent),
      ui_(std::make_unique<Ui::TMainForm>(ui)),
      state_(std::move(state)),
      verticalFontPixels_(verticalFontPixels) {
    ui_->ClientArea->installEventFilter(this);
}

// Defined here, where Ui::TMainForm is a complete type; the header only declares it, and the
// unique_ptr cannot delete it there.
WindowDecorations::~WindowDecorations() = default;

bool WindowDecorations::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->ClientArea && event->type() == QEvent::Paint) {
        QPainter painter(ui_->ClientArea);
        // The painter ends with this block, before the event goes on to the client area, since two
        // painters cannot be active on one widget. The base class returns false, so the area still
        // gets its paint event.
        Paint(painter);
    }
    return QObject::eventFilter(watched, event);
}

void WindowDecorations::Paint(QPainter& painter) const {
    const DecorationState state = state_();
    if (state.statusView) {
        PaintStatusDecoration(painter);
    }
    PaintCommonDecoration(painter, state.statusView && state.indexModeModel);
}

void WindowDecorations::PaintCommonDecoration(QPainter& painter, bool indexModeStatusView) const {
    GroupFrame(painter, *ui_->DataAcquisitionText,
               Bounds({ui_->AcquireButton, ui_->StopButton, ui_->ReviewButton, ui_->FastButton}));
    for (const QWidget* button :
         {ui_->AcquireButton, ui_->StopButton, ui_->ReviewButton, ui_->FastButton,
          ui_->CenterIndexButton, ui_->SetFrequencyButton}) {
        Bevel(painter, *button);
    }
    Bevel(painter, *ui_->SetInterpolationButton,
          indexModeStatusView ? QColor(Qt::black) : QColor(Qt::white));
}

void WindowDecorations::PaintStatusDecoration(QPainter& painter) const {
    GroupFrame(painter, *ui_->StatusText,
               Bounds({ui_->IndexText, ui_->IndexBox, ui_->IndexShape, ui_->InterpolationText,
                       ui_->InterpolationBox, ui_->ResolutionText, ui_->ResolutionBox,
                       ui_->FrequencyText, ui_->FrequencyBox}));
    GroupFrame(painter, *ui_->AlarmsText,
               Bounds({ui_->YellowShape, ui_->YellowAlarmText, ui_->RedShape, ui_->RedAlarmText,
                       ui_->OverSignalShape, ui_->OverSignalText, ui_->ResetAlarmsButton,
                       ui_->AlarmHistoryButton}));
    GroupFrame(painter, *ui_->PositionText,
               Bounds({ui_->EncoderPositionText, ui_->UnitsBox, ui_->ResetPositionButton}));
    for (const QWidget* button :
         {ui_->EncoderSignalButton, ui_->SignalStrengthButton, ui_->PositionButton,
          ui_->ResetAlarmsButton, ui_->AlarmHistoryButton, ui_->ResetPositionButton}) {
        Bevel(painter, *button);
    }
    PaintScaleWords(painter);
}

// Each word is centred on the left strip of its band, just left of it; the strips have their
// band's place and height even while hidden.
void WindowDecorations::PaintScaleWords(QPainter& painter) const {
    QFont font = PixelFont(verticalFontPixels_, false);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // In the order of kScaleWords, because both are read with the same index. The yellow band has
    // no word.
    const QWidget* bands[] = {ui_->greenleft, ui_->darkgreenleft, ui_->redleft};
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < std::size(bands); ++i) {
        const QRect band = bands[i]->geometry();
        const QString word = QString::fromLatin1(kScaleWords[i]);
        const int length = metrics.horizontalAdvance(word);
        const int height = metrics.height();
        painter.save();
        // Moves the origin to the word's centre and then turns it, so the text rectangle can be
        // laid around zero. With a strip at x 622 and a font 12 high, the centre is at 622 - 4 - 6
        // = 612 and the word covers about 606 to 618. The save and restore around it keep one
        // word's turn from adding to the next.
        painter.translate(band.left() - kWordGap - height / 2, band.center().y());
        painter.rotate(-90);
        painter.drawText(QRect(-length / 2, -height / 2, length, height), Qt::AlignCenter, word);
        painter.restore();
    }
}

}  // namespace korvalin
