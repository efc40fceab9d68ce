#include "Penmark/Shell/DayData/PMKAppCount.h"

QString PMKAppCount::description() const {
    return QStringLiteral("%1 (%2), %3").arg(name(), identifier()).arg(count_);
}
