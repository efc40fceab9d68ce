#include "MBXCalendar.h"

#include <QRegularExpression>

QTimeZone MBXCalendar::timeZone() const {
    return fixedTimeZone_.value_or(QTimeZone::systemTimeZone());
}

QDateTime MBXCalendar::inTimeZone(const QDateTime& moment) const {
    return moment.toTimeZone(timeZone());
}

int MBXCalendar::hour(const QDateTime& moment) const {
    return inTimeZone(moment).time().hour();
}

QDate MBXCalendar::date(const QDateTime& moment) const {
    return inTimeZone(moment).date();
}

QDateTime MBXCalendar::startOfDay(const QDate& day) const {
    return day.startOfDay(timeZone());
}

QDateTime MBXCalendar::startOfDay(const QDateTime& moment) const {
    return startOfDay(date(moment));
}

QDateTime MBXCalendar::startOfHour(const QDateTime& moment) const {
    // Step back by the local minutes and seconds: this never meets the gaps and repeats of daylight
    // saving time, which begin and end on full hours.
    const QTime local = inTimeZone(moment).time();
    const qint64 intoTheHour = (qint64{local.minute()} * 60 + local.second()) * 1000 + local.msec();
    return inTimeZone(moment.addMSecs(-intoTheHour));
}

QDateTime MBXCalendar::startOfNextHour(const QDateTime& moment) const {
    return inTimeZone(startOfHour(moment).addSecs(3600));
}

bool MBXCalendar::isDateInSameDay(const QDateTime& a, const QDateTime& b) const {
    return date(a) == date(b);
}

QString MBXCalendar::dayKey(const QDateTime& moment) const {
    return dayKey(date(moment));
}

QString MBXCalendar::dayKey(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

std::optional<QDateTime> MBXCalendar::dateFromDayKey(const QString& key) const {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(key);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!day.isValid()) {
        return std::nullopt;
    }
    return startOfDay(day);
}
