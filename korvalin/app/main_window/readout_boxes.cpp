/*
 * Writes the interpolation and frequency texts into two line edits given by Attach; before that
 * call both pointers are null and a text is dropped, not kept for later.
 */
#include "main_window/readout_boxes.h"

#include <QLineEdit>

#include "platform/qt_text.h"

namespace korvalin {
namespace {

void Show(QLineEdit* box, std::string_view text) {
    if (box) {
        box->setText(ToQString(text));
    }
}

}  // namespace

void ReadoutBoxes::Attach(QLineEdit& interpolation, QLineEdit& frequency) {
    interpolation_ = &interpolation;
    frequency_ = &frequency;
}

void ReadoutBoxes::ShowInterpolation(std::string_view text) {
    Show(interpolation_, text);
}

void ReadoutBoxes::ShowFrequency(std::string_view text) {
    Show(frequency_, text);
}

}  // namespace korvalin
