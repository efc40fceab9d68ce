#pragma once

#include <QDateTime>
#include <QString>

// The day key of stored records: the calendar date "yyyy-MM-dd" (Gregorian) of a moment in the current
// time zone. Read back, a key gives the start of that day in the current time zone (01:00 where the
// clocks jump at midnight), so that a key read and made again is the same key.
// Any thread (it holds no state).
class PMKIsoFormatter {
public:
    // One formatter for the whole program; it holds no state.
    static const PMKIsoFormatter& shared();

    static QString format() { return QStringLiteral("yyyy-MM-dd"); }

    // Empty for an invalid moment.
    QString stringFromDate(const QDateTime& date) const;
    // Invalid for a string that is not such a key.
    QDateTime dateFromString(const QString& key) const;
};

// The day key of a moment.
QString descriptionAsIsoDateOnly(const QDateTime& date);
// The start of the key's day in the current time zone; invalid for a string that is not a day key.
QDateTime dateWithIrrelevantTimeFromIsoString(const QString& key);
