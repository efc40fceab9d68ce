#pragma once

#include "Penmark/Engine/Records/PMKDailyAppRecordRepository.h"
#include "Penmark/Shell/DayData/PMKDayCountDataBuilder.h"
#include "Penmark/Shell/History/PMKHistoryRecord.h"
#include "Platform/Mockbench/MBXCalendar.h"

#include <memory>

// The stored days as the history shows them, from one snapshot of the per-application records: a new
// history reads the records anew. The repository is shared (std::shared_ptr) with the records
// registry's cache. Main thread only.
class PMKHistory {
public:
    PMKHistory(std::shared_ptr<PMKDailyAppRecordRepository> dailyAppRecordRepository, MBXCalendar calendar,
               QLocale locale = QLocale());

    // Nothing stored, or only days whose every record was removed (with their applications).
    bool isEmpty() const { return !firstDay_.isValid() || !hasRecords_; }
    // The first and the last stored day, by their keys: a day whose every record was removed still
    // counts, as it keeps its key. Invalid when nothing is stored.
    QDate startDay() const { return firstDay_; }
    QDate endDay() const { return lastDay_; }
    QDateTime startDate() const { return calendar_.startOfDay(firstDay_); }
    QDateTime endDate() const { return calendar_.startOfDay(lastDay_); }

    std::shared_ptr<PMKDailyAppRecordSet> recordSetForDate(const QDateTime& date) const;
    std::shared_ptr<PMKHistoryRecord> historyRecordForDate(const QDateTime& date) const;
    // nullptr for a day without records.
    std::shared_ptr<PMKDayCountData> dayCountDataForDate(const QDateTime& date);

    static quint64 totalForRecordSet(const PMKDailyAppRecordSet& recordSet);

private:
    std::shared_ptr<PMKDailyAppRecordRepository> dailyAppRecordRepository_;
    MBXCalendar calendar_;
    QLocale locale_;
    QDate firstDay_;
    bool hasRecords_ = false;
    QDate lastDay_;
    PMKDayCountDataBuilder dayCountDataBuilder_;
};
