#include "Penmark/Shell/Statistics/PMKStatisticsDataSource.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"

#include <algorithm>

PMKStatisticsDataSource::PMKStatisticsDataSource(std::shared_ptr<PMKRepositories> repositories)
    : repositories_(std::move(repositories)) {}

PMKDailyAppRecordRepository& PMKStatisticsDataSource::dailyAppRecordRepository() {
    if (!dailyAppRecordRepository_) {
        dailyAppRecordRepository_ = repositories_->cachedDailyAppRecordRepository();
    }
    return *dailyAppRecordRepository_;
}

void PMKStatisticsDataSource::readDays(const std::vector<QDateTime>& dates) {
    QStringList keys;
    std::vector<const QDateTime*> missing;
    for (const QDateTime& date : dates) {
        if (!recordSets_.contains(date.date())) {
            const QString key = descriptionAsIsoDateOnly(date);
            if (!key.isEmpty()) {
                keys.append(key);
                missing.push_back(&date);
            }
        }
    }
    if (keys.isEmpty()) {
        return;
    }
    auto& repository = dailyAppRecordRepository();
    // Each day is made into its records as it is read: the decoded days are never all held at once.
    QHash<QString, const QDateTime*> dateOfKey;
    dateOfKey.reserve(keys.size());
    for (std::size_t i = 0; i < missing.size(); ++i) {
        dateOfKey.insert(keys.at(qsizetype(i)), missing[i]);
        recordSets_.insert(missing[i]->date(), nullptr);
    }
    const auto [first, last] = std::minmax_element(keys.cbegin(), keys.cend());
    repository.dataStore()->visitEntriesFromKeyToKey(
        *first, *last, [&](const QString& key, const QVariant& value) {
            if (const QDateTime* date = dateOfKey.value(key)) {
                recordSets_.insert(date->date(),
                                   repository.recordFactory()->reconstituteRecordSetForDate(*date, value));
            }
        });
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
