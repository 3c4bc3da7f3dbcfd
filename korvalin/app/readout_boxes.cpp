/*
 * Writes readout texts into two line edits handed over by Attach, which keeps their addresses, so
 * both must outlive their use here.
 */
#include "readout_boxes.h"

#include <QLineEdit>
#include <QString>

namespace korvalin {
namespace {

// Does nothing for a null box. The explicit length matters because a string_view need not end in a
// zero.
void Show(QLineEdit* box, std::string_view text) {
    if (box) {
        box->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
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
