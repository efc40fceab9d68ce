#include "Penmark/Engine/Clock/PMKIsoFormatter.h"

#include <QTimeZone>

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool hasKeyShape(const QString& key) {
    if (key.size() != 10 || key.at(4) != u'-' || key.at(7) != u'-') {
        return false;
    }
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (!isDigit(key.at(i))) {
            return false;
        }
    }
    return true;
}

} // namespace

const PMKIsoFormatter& PMKIsoFormatter::shared() {
    static const PMKIsoFormatter instance;
    return instance;
}

QString PMKIsoFormatter::stringFromDate(const QDateTime& date) const {
    if (!date.isValid()) {
        return {};
    }
    const QDate day = date.toLocalTime().date();
    if (day.year() < 1 || day.year() > 9999) {
        return {};
    }
    return day.toString(format());
}

QDateTime PMKIsoFormatter::dateFromString(const QString& key) const {
    if (!hasKeyShape(key)) {
        return {};
    }
    const QDate day(key.left(4).toInt(), key.mid(5, 2).toInt(), key.mid(8, 2).toInt());
    if (!day.isValid()) {
        return {};
    }
    QDateTime start = day.startOfDay();
    // A day that the local calendar skipped (a zone that moved across the date line) has no start;
    // its records still get a valid date.
    if (!start.isValid()) {
        return QDateTime(day, QTime(12, 0), QTimeZone::utc());
    }
    // Where the clocks go back at midnight, the first hour of the day happens twice: take the first.
    const int shift = start.addSecs(-1).offsetFromUtc() - start.offsetFromUtc();
    if (shift > 0) {
        const QDateTime earlier = start.addSecs(-shift);
        if (earlier.date() == day && earlier.time() == start.time()) {
            start = earlier;
        }
    }
    return start;
}

QString descriptionAsIsoDateOnly(const QDateTime& date) {
    return PMKIsoFormatter::shared().stringFromDate(date);
}

QDateTime dateWithIrrelevantTimeFromIsoString(const QString& key) {
    return PMKIsoFormatter::shared().dateFromString(key);
}
