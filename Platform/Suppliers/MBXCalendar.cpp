#include "MBXCalendar.h"

#include <QRegularExpression>

QTimeZone MBXCalendar::timeZone() const {
    // Not value_or: its argument would look the system's zone up even for a fixed calendar.
    return fixedTimeZone_ ? *fixedTimeZone_ : QTimeZone::systemTimeZone();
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

namespace {

constexpr qint64 hourMSecs = qint64{3600} * 1000;

qint64 floorDivide(qint64 value, qint64 divisor) {
    const qint64 quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

qint64 offsetMSecs(const QDateTime& moment) {
    return qint64{moment.offsetFromUtc()} * 1000;
}

bool isFullHour(const QTime& time) {
    return time.minute() == 0 && time.second() == 0 && time.msec() == 0;
}

bool isSameHour(const QDateTime& a, const QDateTime& b) {
    return a.date() == b.date() && a.time().hour() == b.time().hour();
}

} // namespace

// An hour of the local clock begins where the clock shows a full hour, or where a change of the zone's
// offset moves the clock into another hour (a half-hour daylight-saving shift, for instance). A shift
// that keeps the clock in the same hour begins no hour.
QDateTime MBXCalendar::startOfHour(const QDateTime& moment) const {
    const QTimeZone zone = timeZone();
    qint64 cursor = moment.toMSecsSinceEpoch();
    for (int step = 0; step < 8; ++step) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(cursor, zone);
        const qint64 offset = offsetMSecs(at);
        const qint64 candidate = floorDivide(cursor + offset, hourMSecs) * hourMSecs - offset;
        const QDateTime transition = zone.previousTransition(at.addMSecs(1)).atUtc;
        if (!transition.isValid() || transition.toMSecsSinceEpoch() <= candidate) {
            return QDateTime::fromMSecsSinceEpoch(candidate, zone);
        }
        const QDateTime after = transition.toTimeZone(zone);
        if (isFullHour(after.time()) || !isSameHour(after, after.addMSecs(-1))) {
            return after;
        }
        cursor = transition.toMSecsSinceEpoch() - 1;
    }
    return QDateTime::fromMSecsSinceEpoch(floorDivide(cursor, hourMSecs) * hourMSecs, zone);
}

QDateTime MBXCalendar::startOfNextHour(const QDateTime& moment) const {
    const QTimeZone zone = timeZone();
    const QDateTime start = moment.toTimeZone(zone);
    qint64 cursor = moment.toMSecsSinceEpoch();
    for (int step = 0; step < 8; ++step) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(cursor, zone);
        const qint64 offset = offsetMSecs(at);
        const qint64 candidate = (floorDivide(cursor + offset, hourMSecs) + 1) * hourMSecs - offset;
        const QDateTime transition = zone.nextTransition(at).atUtc;
        if (!transition.isValid() || transition.toMSecsSinceEpoch() > candidate) {
            return QDateTime::fromMSecsSinceEpoch(candidate, zone);
        }
        const QDateTime after = transition.toTimeZone(zone);
        if (isFullHour(after.time()) || !isSameHour(after, start)) {
            return after;
        }
        cursor = transition.toMSecsSinceEpoch();
    }
    return QDateTime::fromMSecsSinceEpoch(cursor + hourMSecs, zone);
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
