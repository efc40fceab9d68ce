#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <optional>

// The Gregorian calendar in a time zone: either the user's current zone, looked up afresh at every use
// so that a change of the system's zone is followed at once, or a fixed zone. Any thread (a value).
class MBXCalendar {
public:
    // Follows the system's time zone.
    MBXCalendar() = default;
    explicit MBXCalendar(QTimeZone fixedTimeZone) : fixedTimeZone_(std::move(fixedTimeZone)) {}

    static MBXCalendar autoupdatingCurrentCalendar() { return {}; }

    bool isAutoupdating() const { return !fixedTimeZone_.has_value(); }
    QTimeZone timeZone() const;

    // The moment shown in the calendar's zone.
    QDateTime inTimeZone(const QDateTime& moment) const;
    // The hour of the day, 0 to 23.
    int hour(const QDateTime& moment) const;
    // The calendar day that contains the moment.
    QDate date(const QDateTime& moment) const;
    // The first moment of a calendar day (normally 00:00).
    QDateTime startOfDay(const QDate& day) const;
    // The first moment of the calendar day that contains the moment.
    QDateTime startOfDay(const QDateTime& moment) const;
    // The start of the local clock's hour that contains the moment: normally the moment with minutes,
    // seconds and milliseconds set to 0; after a half-hour daylight-saving jump, the moment of the jump.
    QDateTime startOfHour(const QDateTime& moment) const;
    // The start of the local clock's next hour.
    QDateTime startOfNextHour(const QDateTime& moment) const;
    bool isDateInSameDay(const QDateTime& a, const QDateTime& b) const;

    // The key of a calendar day, "yyyy-MM-dd".
    QString dayKey(const QDateTime& moment) const;
    static QString dayKey(const QDate& day);
    // The start of the day a key names, or nothing when the text is not a valid key.
    std::optional<QDateTime> dateFromDayKey(const QString& key) const;

    bool operator==(const MBXCalendar& other) const = default;

private:
    std::optional<QTimeZone> fixedTimeZone_;
};
