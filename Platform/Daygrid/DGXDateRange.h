#pragma once

#include <QDate>

// The days a calendar offers, first and last included. A range without both days shows the calendar
// without limits. A value; any thread.
struct DGXDateRange {
    QDate startDate;
    QDate endDate;

    static DGXDateRange dateRangeFrom(QDate start, QDate until) { return {start, until}; }
    bool isValid() const { return startDate.isValid() && endDate.isValid() && startDate <= endDate; }
    bool operator==(const DGXDateRange&) const = default;
};
