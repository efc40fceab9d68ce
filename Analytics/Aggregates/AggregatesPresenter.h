#pragma once

#include "Analytics/Aggregates/DisplaysAggregates.h"
#include "Analytics/Values/RangedAppScores.h"

#include <QLocale>
#include <optional>

namespace Analytics {

// Sums up the fetched range: days, total, daily average, best and worst day. Main thread only.
class AggregatesPresenter {
public:
    // One day's words over all applications; ordered by the words alone.
    struct Performance {
        std::int64_t sum = 0;
        QDateTime date;
    };

    AggregatesPresenter(MBXCalendar calendar, QLocale locale, DisplaysAggregates& view)
        : calendar_(std::move(calendar)), locale_(locale), view_(view) {}

    void receive(const std::optional<RangedAppScores>& scores);
    AggregateTexts texts(const RangedAppScores& scores) const;
    // The number of calendar days of the range; 0 when a bound has no date.
    std::int64_t dayCount(const DayRange& range) const;

private:
    QString formatted(const QDateTime& date) const;

    MBXCalendar calendar_;
    QLocale locale_;
    DisplaysAggregates& view_;
};

} // namespace Analytics
