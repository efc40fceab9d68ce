#include "Penmark/Shell/Statistics/PMKStatisticsDataSource.h"

PMKStatisticsDataSource::PMKStatisticsDataSource(std::shared_ptr<PMKRepositories> repositories)
    : repositories_(std::move(repositories)) {}

PMKDailyAppRecordRepository& PMKStatisticsDataSource::dailyAppRecordRepository() {
    if (!dailyAppRecordRepository_) {
        dailyAppRecordRepository_ = repositories_->cachedDailyAppRecordRepository();
    }
    return *dailyAppRecordRepository_;
}

std::shared_ptr<PMKDailyAppRecordSet> PMKStatisticsDataSource::recordSetForDate(const QDateTime& date) {
    const QDate day = date.date();
    const auto cached = recordSets_.constFind(day);
    if (cached != recordSets_.constEnd()) {
        return *cached;
    }
    auto recordSet = dailyAppRecordRepository().findAllByDate(date);
    recordSets_.insert(day, recordSet);
    return recordSet;
}

std::optional<QDate> PMKStatisticsDataSource::firstStoredDay(const MBXCalendar& calendar) {
    if (!firstStoredDay_) {
        firstStoredDay_ = QDate();
        // Day keys sort in day order; a key that names no day is passed over.
        const QStringList keys = dailyAppRecordRepository().dataStore()->keys();
        for (const QString& key : keys) {
            if (const auto start = calendar.dateFromDayKey(key)) {
                firstStoredDay_ = calendar.date(*start);
                break;
            }
        }
    }
    return firstStoredDay_->isValid() ? firstStoredDay_ : std::nullopt;
}
