#pragma once

#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Platform/Suppliers/MBXCalendar.h"

#include <QDateTime>
#include <QHash>
#include <memory>
#include <optional>
#include <vector>

// The stored per-application records as the statistics window reads them: each day is read from the
// records file when it is first asked for after an invalidation, and kept until the next one (the window
// invalidates when it opens and when it closes), so that asking again for the same days (another range,
// a tick box) costs little. Nothing here writes.
// The registry, the repository and the record sets are shared (std::shared_ptr) with the records
// registry and its cache. Main thread only.
class PMKStatisticsDataSource {
public:
    explicit PMKStatisticsDataSource(std::shared_ptr<PMKRepositories> repositories);

    // Reads the days of the given moments that are not read yet, all in one pass over the records file.
    void readDays(const std::vector<QDateTime>& dates);
    // The records of the day the date falls on, or nullptr when there are none.
    std::shared_ptr<PMKDailyAppRecordSet> recordSetForDate(const QDateTime& date);
    // The first calendar day with stored records; nothing when none is stored.
    std::optional<QDate> firstStoredDay(const MBXCalendar& calendar);
    // Forgets every day read, so that the next request reads the file again.
    void invalidateCache() {
        dailyAppRecordRepository_.reset();
        recordSets_.clear();
        firstStoredDay_.reset();
    }

private:
    PMKDailyAppRecordRepository& dailyAppRecordRepository();

    std::shared_ptr<PMKRepositories> repositories_;
    std::shared_ptr<PMKDailyAppRecordRepository> dailyAppRecordRepository_;
    // By the calendar day of the date asked for; days without records hold nullptr.
    QHash<QDate, std::shared_ptr<PMKDailyAppRecordSet>> recordSets_;
    // Worked out once per snapshot: an invalid date when nothing is stored.
    std::optional<QDate> firstStoredDay_;
};
