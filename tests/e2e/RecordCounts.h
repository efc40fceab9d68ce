#pragma once

#include <QVariant>

// The total of a stored list of counts (a day's hours in the records).
inline quint64 countsTotal(const QVariant& counts) {
    quint64 total = 0;
    for (const QVariant& count : counts.toList()) {
        total += count.toULongLong();
    }
    return total;
}
