#pragma once

#include "Platform/Daygrid/DGXCalendarObject.h"

#include <QDateTime>
#include <QLocale>
#include <memory>
#include <optional>

// One day of the history's calendar: its date, its number in the month and its total, absent for a day
// without records. Shared (std::shared_ptr) with the calendar that shows it. Main thread only.
class PMKHistoryRecord final : public DGXCalendarObject {
public:
    PMKHistoryRecord(QDateTime date, int day, std::optional<quint64> total, QLocale locale = QLocale());

    static std::shared_ptr<PMKHistoryRecord> emptyHistoryRecordForDate(const QDateTime& date,
                                                                       const QLocale& locale = QLocale());
    static std::shared_ptr<PMKHistoryRecord> historyRecordForDate(const QDateTime& date, quint64 total,
                                                                  const QLocale& locale = QLocale());

    const QDateTime& date() const { return date_; }
    int day() const { return day_; }
    const std::optional<quint64>& total() const { return total_; }

    QString cellDayText() const override;
    // The total as the user's locale writes numbers; empty without a total.
    QString cellDetailText() const override;
    // The total in words ("3,000 words"); empty without a total.
    QString cellAccessibleText() const override;

private:
    QDateTime date_;
    int day_;
    std::optional<quint64> total_;
    QLocale locale_;
};
