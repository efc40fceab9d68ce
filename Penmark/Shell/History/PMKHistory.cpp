#include "Penmark/Shell/History/PMKHistory.h"

#include <limits>

PMKHistory::PMKHistory(std::shared_ptr<PMKDailyAppRecordRepository> dailyAppRecordRepository,
                       MBXCalendar calendar, QLocale locale)
    : dailyAppRecordRepository_(std::move(dailyAppRecordRepository)), calendar_(std::move(calendar)),
      locale_(std::move(locale)) {
    // The keys themselves give the range: the first or last record set may be empty (its only
    // application was removed), and an empty set has no date.
    const QVariantMap entries = dailyAppRecordRepository_->dataStore()->all();
    const QStringList keys = PMKDailyAppRecordRepository::sortedKeysOf(entries);
    for (const QString& key : keys) {
        if (!entries.value(key).toList().isEmpty()) {
            hasRecords_ = true;
        }
        const auto start = calendar_.dateFromDayKey(key);
        if (!start) {
            continue;
        }
        const QDate day = calendar_.date(*start);
        if (!firstDay_.isValid()) {
            firstDay_ = day;
        }
        lastDay_ = day;
    }
}

std::shared_ptr<PMKDailyAppRecordSet> PMKHistory::recordSetForDate(const QDateTime& date) const {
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
