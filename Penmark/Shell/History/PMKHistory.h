#pragma once

#include "Penmark/Engine/Records/PMKDailyAppRecordRepository.h"
#include "Penmark/Shell/DayData/PMKDayCountDataBuilder.h"
#include "Penmark/Shell/History/PMKHistoryRecord.h"
#include "Platform/Suppliers/MBXCalendar.h"

#include <functional>
#include <memory>
#include <optional>

// The stored days as the history shows them, each read from the per-application records when it is
// asked for; the range of days is worked out from the records' keys when the history is made. Today is
// shown as the recording counts it now, saved or not, so that it agrees with the tray. The repository is
// shared (std::shared_ptr) with the records registry. Main thread only.
class PMKHistory {
public:
    // Today's entry ({ day key: elements }) as the recording holds it now; nothing when not recording.
    using UnsavedToday = std::function<std::optional<QVariantMap>()>;

    PMKHistory(std::shared_ptr<PMKDailyAppRecordRepository> dailyAppRecordRepository, MBXCalendar calendar,
               QLocale locale = QLocale(), UnsavedToday unsavedToday = {});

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
    void includeDay(const QString& key);

    std::shared_ptr<PMKDailyAppRecordRepository> dailyAppRecordRepository_;
    MBXCalendar calendar_;
    QLocale locale_;
    UnsavedToday unsavedToday_;
    QDate firstDay_;
    bool hasRecords_ = false;
    QDate lastDay_;
    PMKDayCountDataBuilder dayCountDataBuilder_;
};
