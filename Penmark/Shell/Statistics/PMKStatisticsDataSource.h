#pragma once

#include "Penmark/Engine/Records/PMKRecordFileReader.h"
#include "Penmark/Engine/Records/PMKRepositories.h"
#include "Penmark/Shell/Statistics/PMKDayCountsDecoder.h"
#include "Platform/Suppliers/MBXCalendar.h"

#include <QDateTime>
#include <QHash>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The stored per-application records as the statistics window reads them: each day is read from the
// records file when it is first asked for after an invalidation, and kept until the next one (the window
// invalidates when it opens and when it closes), so that asking again for the same days (another range,
// a tick box) costs little. A long range's days are read on another thread (a Reading), then kept here.
// Nothing here writes. Today is taken as the recording counts it now, saved or not (the last save may be a
// minute old), so that the window agrees with the history and the tray.
// The registry and the repositories are shared (std::shared_ptr) with the records registry. Main thread
// only, but for Reading.
class PMKStatisticsDataSource {
public:
    // The words of each application on one day, in stored order: (identifier, words), for each stored
    // element a record is made of (an identifier and 24 valid counts). Whether the identifier names a
    // watched application is asked of application().
    using DayCounts = PMKDayCountsDecoder::DayCounts;
    // Days read, with the counts of each; a day without records has none.
    using Days = std::vector<std::pair<QDate, DayCounts>>;

    // The reading of some days from the records file, on any thread: made on the main thread, run once
    // on another. Any thread.
    class Reading {
    public:
        Reading(PMKRecordFileReader reader, std::vector<std::pair<QString, QDate>> keys);
        Days operator()() const;

    private:
        PMKRecordFileReader reader_;
        // Day keys, in key order, with the day each names.
        std::vector<std::pair<QString, QDate>> keys_;
    };

    // Today's entry ({ day key: elements }) as the recording holds it now; nothing when not recording.
    using UnsavedToday = std::function<std::optional<QVariantMap>()>;

    explicit PMKStatisticsDataSource(std::shared_ptr<PMKRepositories> repositories,
                                     UnsavedToday unsavedToday = {});

    // The moments whose days are not read yet, in the given order.
    std::vector<QDateTime> unreadDays(const std::vector<QDateTime>& dates) const;
    // Reads the days of the given moments that are not read yet, all in one pass over the records file.
    void readDays(const std::vector<QDateTime>& dates);
    // A reading of the days of the given moments for another thread; nothing when the records are not
    // in a file (they are then read here, with readDays).
    std::optional<Reading> readingElsewhere(const std::vector<QDateTime>& dates);
    // Keeps the days of a reading made for the current snapshot.
    void keep(Days days);
    // The snapshot the days kept belong to: a new one begins at each invalidation.
    quint64 snapshot() const { return snapshot_; }

    // Takes today's counts as the recording holds them now over those read: called before the days read
    // are walked.
    void takeUnsavedToday(const MBXCalendar& calendar);
    // The counts of the day (none for a day without records), or nullptr for a day not read.
    const DayCounts* dayCounts(const QDate& day) const;
    // The watched application of the identifier, or nullptr (its records are left out).
    PMKApplicationRef application(const QString& identifier);
    // The first calendar day with stored records, or today when the recording counts words not saved
    // yet; nothing when neither.
    std::optional<QDate> firstStoredDay(const MBXCalendar& calendar);
    // Forgets every day read, so that the next request reads the file again.
    void invalidateCache();

private:
    PMKDailyAppRecordRepository& dailyAppRecordRepository();
    // The keys of the days of the moments, in key order, with their days.
    static std::vector<std::pair<QString, QDate>> keysOf(const std::vector<QDateTime>& dates);

    // Today's day and key as the recording holds them now; invalid when it holds nothing.
    std::pair<QDate, QString> unsavedTodayDay(const MBXCalendar& calendar,
                                              QVariant* elements = nullptr) const;

    std::shared_ptr<PMKRepositories> repositories_;
    UnsavedToday unsavedToday_;
    std::shared_ptr<PMKDailyAppRecordRepository> dailyAppRecordRepository_;
    std::shared_ptr<PMKCachedApplicationRepository> applications_;
    // By calendar day; days without records hold no counts.
    QHash<QDate, DayCounts> days_;
    // Worked out once per snapshot: an invalid date when nothing is stored.
    std::optional<QDate> firstStoredDay_;
    quint64 snapshot_ = 0;
};
