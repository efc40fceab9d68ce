#include "Platform/Collation/ReadableOrder.h"

namespace ReadableOrder {

QCollator collator(const QLocale& locale) {
    QCollator result(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    result.setCaseSensitivity(Qt::CaseInsensitive);
    result.setNumericMode(true);
    return result;
}

} // namespace ReadableOrder
