#include "Penmark/Shell/History/PMKHistory.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"

#include <limits>

PMKHistory::PMKHistory(std::shared_ptr<PMKDailyAppRecordRepository> dailyAppRecordRepository,
                       MBXCalendar calendar, QLocale locale, UnsavedToday unsavedToday)
    : dailyAppRecordRepository_(std::move(dailyAppRecordRepository)), calendar_(std::move(calendar)),
      locale_(locale), unsavedToday_(std::move(unsavedToday)) {
    // The keys themselves give the range: the first or last record set may be empty (its only
    // application was removed), and an empty set has no date. No day is decoded for it.
    PMKDataStore& store = *dailyAppRecordRepository_->dataStore();
    hasRecords_ = !store.keysOfEntriesWithContents().isEmpty();
    // Keys sort in day order: the first and the last that name a day are the range (each day worked out
    // costs a time-zone conversion, so not every key is).
    const QStringList keys = store.keys();
    for (auto key = keys.cbegin(); key != keys.cend() && !firstDay_.isValid(); ++key) {
        includeDay(*key);
    }
    for (auto key = keys.crbegin(); key != keys.crend() && firstDay_.isValid(); ++key) {
        if (calendar_.dateFromDayKey(*key)) {
            includeDay(*key);
            break;
        }
    }
    if (const auto today = unsavedToday_ ? unsavedToday_() : std::nullopt; today && today->size() == 1) {
        hasRecords_ = hasRecords_ || !today->first().toList().isEmpty();
        includeDay(today->firstKey());
    }
}

void PMKHistory::includeDay(const QString& key) {
    const auto start = calendar_.dateFromDayKey(key);
    if (!start) {
        return;
    }
    const QDate day = calendar_.date(*start);
    if (!firstDay_.isValid() || day < firstDay_) {
        firstDay_ = day;
    }
    if (!lastDay_.isValid() || lastDay_ < day) {
        lastDay_ = day;
    }
}

std::shared_ptr<PMKDailyAppRecordSet> PMKHistory::recordSetForDate(const QDateTime& date) const {
    // Today as counted now: the last save may be up to a minute old.
    if (unsavedToday_) {
        const auto today = unsavedToday_();
        if (today && today->size() == 1 && today->firstKey() == descriptionAsIsoDateOnly(date)) {
            return dailyAppRecordRepository_->recordFactory()->reconstituteRecordSetForDate(date,
                                                                                            today->first());
        }
    }
    return dailyAppRecordRepository_->findAllByDate(date);
}

quint64 PMKHistory::totalForRecordSet(const PMKDailyAppRecordSet& recordSet) {
    quint64 total = 0;
    for (const auto& record : recordSet.toSet()) {
        const quint64 count = record->count();
        total = count > std::numeric_limits<quint64>::max() - total ? std::numeric_limits<quint64>::max()
                                                                    : total + count;
    }
    return total;
}

std::shared_ptr<PMKHistoryRecord> PMKHistory::historyRecordForDate(const QDateTime& date) const {
    const auto recordSet = recordSetForDate(date);
    if (!recordSet) {
        return PMKHistoryRecord::emptyHistoryRecordForDate(date, locale_);
    }
    return PMKHistoryRecord::historyRecordForDate(date, totalForRecordSet(*recordSet), locale_);
}

std::shared_ptr<PMKDayCountData> PMKHistory::dayCountDataForDate(const QDateTime& date) {
    const auto recordSet = recordSetForDate(date);
    if (!recordSet) {
        return nullptr;
    }
    PMKDayCountDataBuilder::Scores scores;
    for (const auto& record : recordSet->toSet()) {
        if (record->applicationScore()) {
            scores.push_back(record->applicationScore());
        }
    }
    dayCountDataBuilder_.reset();
    dayCountDataBuilder_.setAppCountsToApplicationScores(scores);
    dayCountDataBuilder_.setDayFragmentsToApplicationScores(scores);
    return dayCountDataBuilder_.build();
}
