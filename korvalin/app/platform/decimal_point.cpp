/*
 * Sets the C library's and Qt's number formats, which are separate settings.
 */
#include "platform/decimal_point.h"

#include <QLocale>
#include <clocale>

namespace korvalin {

void UseDecimalPoint() {
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

}  // namespace korvalin
