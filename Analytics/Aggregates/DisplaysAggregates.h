#pragma once

#include <QString>

namespace Analytics {

// The seven figures that sum up the range, as text. Any thread (a value).
struct AggregateTexts {
    QString period;
    QString totalWords;
    QString averageDailyWords;
    QString highestPerformanceValue;
    QString highestPerformanceDate;
    QString lowestPerformanceValue;
    QString lowestPerformanceDate;
    bool operator==(const AggregateTexts&) const = default;
};

// Shows the aggregates of the range. Main thread only (the presenter calls it from the window's store).
class DisplaysAggregates {
public:
    virtual ~DisplaysAggregates() = default;
    virtual void displayAggregates(const AggregateTexts& texts) = 0;
};

} // namespace Analytics
