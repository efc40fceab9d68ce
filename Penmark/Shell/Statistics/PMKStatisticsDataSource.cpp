#include "Penmark/Shell/Statistics/PMKStatisticsDataSource.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Records/PMKFilesystemDataStore.h"

#include <algorithm>

PMKStatisticsDataSource::Reading::Reading(PMKRecordFileReader reader,
                                          std::vector<std::pair<QString, QDate>> keys)
    : reader_(std::move(reader)), keys_(std::move(keys)) {}

PMKStatisticsDataSource::Days PMKStatisticsDataSource::Reading::operator()() const {
    Days days;
    if (keys_.empty()) {
        return days;
    }
    days.reserve(keys_.size());
    // Keys and entries both come in key order: each entry is matched by walking the keys along. Each
    // day is made into its counts as it is read: the decoded days are never all held at once.
    auto key = keys_.cbegin();
    PMKDayCountsDecoder decoder;
    // True when the entry's day is asked for: the days before it, not stored, are added without counts.
    const auto asked = [&](const QString& entryKey) {
        for (; key != keys_.cend() && key->first < entryKey; ++key) {
            days.emplace_back(key->second, DayCounts{});
        }
        return key != keys_.cend() && key->first == entryKey;
    };
    reader_.visitEntriesFromKeyToKey(
        keys_.front().first, keys_.back().first,
        [&](const QString& entryKey, const QVariant& value) {
            if (asked(entryKey)) {
                days.emplace_back(key->second, decoder.fromValue(value));
                ++key;
            }
        },
        nullptr,
        [&](const QString& entryKey, QByteArrayView bytes) {
            // A day not asked for is passed over without decoding it.
            if (!asked(entryKey)) {
                return true;
            }
            auto counts = decoder.fromEntry(bytes, entryKey);
            if (!counts) {
                return false;
            }
            days.emplace_back(key->second, std::move(*counts));
            ++key;
            return true;
        });
    for (; key != keys_.cend(); ++key) {
        days.emplace_back(key->second, DayCounts{});
    }
    return days;
}

PMKStatisticsDataSource::PMKStatisticsDataSource(std::shared_ptr<PMKRepositories> repositories,
                                                 UnsavedToday unsavedToday)
    : repositories_(std::move(repositories)), unsavedToday_(std::move(unsavedToday)) {}

std::pair<QDate, QString> PMKStatisticsDataSource::unsavedTodayDay(const MBXCalendar& calendar,
                                                                   QVariant* elements) const {
    const auto today = unsavedToday_ ? unsavedToday_() : std::nullopt;
    if (!today || today->size() != 1) {
        return {};
    }
    const auto start = calendar.dateFromDayKey(today->firstKey());
    if (!start) {
        return {};
    }
    if (elements) {
        *elements = today->first();
    }
    return {calendar.date(*start), today->firstKey()};
}

void PMKStatisticsDataSource::takeUnsavedToday(const MBXCalendar& calendar) {
    QVariant elements;
    const auto [day, key] = unsavedTodayDay(calendar, &elements);
    if (!day.isValid()) {
        return;
    }
    PMKDayCountsDecoder decoder;
    days_.insert(day, decoder.fromValue(elements));
}

PMKDailyAppRecordRepository& PMKStatisticsDataSource::dailyAppRecordRepository() {
    if (!dailyAppRecordRepository_) {
        dailyAppRecordRepository_ = repositories_->cachedDailyAppRecordRepository();
    }
    return *dailyAppRecordRepository_;
}

void PMKStatisticsDataSource::invalidateCache() {
    dailyAppRecordRepository_.reset();
    applications_.reset();
    days_.clear();
    firstStoredDay_.reset();
    ++snapshot_;
}

std::vector<std::pair<QString, QDate>> PMKStatisticsDataSource::keysOf(const std::vector<QDateTime>& dates) {
    std::vector<std::pair<QString, QDate>> keys;
    keys.reserve(dates.size());
    for (const QDateTime& date : dates) {
        const QString key = descriptionAsIsoDateOnly(date);
        if (!key.isEmpty()) {
            keys.emplace_back(key, date.date());
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

std::vector<QDateTime> PMKStatisticsDataSource::unreadDays(const std::vector<QDateTime>& dates) const {
    std::vector<QDateTime> unread;
    for (const QDateTime& date : dates) {
        if (!days_.contains(date.date())) {
            unread.push_back(date);
        }
    }
    return unread;
}

std::optional<PMKStatisticsDataSource::Reading>
PMKStatisticsDataSource::readingElsewhere(const std::vector<QDateTime>& dates) {
    const auto* file =
        dynamic_cast<const PMKFilesystemDataStore*>(dailyAppRecordRepository().dataStore().get());
    if (!file) {
        return std::nullopt;
    }
    return Reading(PMKRecordFileReader(file->path(), file->journalPath()), keysOf(unreadDays(dates)));
}

void PMKStatisticsDataSource::readDays(const std::vector<QDateTime>& dates) {
    if (auto reading = readingElsewhere(dates)) {
        keep((*reading)());
        return;
    }
    const auto keys = keysOf(unreadDays(dates));
    if (keys.empty()) {
        return;
    }
    for (const auto& [key, day] : keys) {
        days_.insert(day, {});
    }
    QHash<QString, QDate> dayOfKey;
    PMKDayCountsDecoder decoder;
    for (const auto& [key, day] : keys) {
        dayOfKey.insert(key, day);
    }
    dailyAppRecordRepository().dataStore()->visitEntriesFromKeyToKey(
        keys.front().first, keys.back().first, [&](const QString& key, const QVariant& value) {
            if (const auto day = dayOfKey.constFind(key); day != dayOfKey.cend()) {
                days_.insert(*day, decoder.fromValue(value));
            }
        });
}

void PMKStatisticsDataSource::keep(Days days) {
    days_.reserve(days_.size() + qsizetype(days.size()));
    for (auto& [day, counts] : days) {
        days_[day] = std::move(counts);
    }
}

const PMKStatisticsDataSource::DayCounts* PMKStatisticsDataSource::dayCounts(const QDate& day) const {
    const auto found = days_.constFind(day);
    return found == days_.cend() ? nullptr : &*found;
}

PMKApplicationRef PMKStatisticsDataSource::application(const QString& identifier) {
    if (!applications_) {
        applications_ = repositories_->cachedApplicationRepository();
    }
    return applications_->findById(PMKApplicationId(identifier));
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
        // On the first day nothing may be saved yet.
        if (const QDate today = unsavedTodayDay(calendar).first;
            today.isValid() && (!firstStoredDay_->isValid() || today < *firstStoredDay_)) {
            firstStoredDay_ = today;
        }
    }
    return firstStoredDay_->isValid() ? firstStoredDay_ : std::nullopt;
}
