#include "Penmark/Engine/Records/PMKDailyAppRecordRepository.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Scores/PMKApplicationScore.h"

#include <algorithm>

PMKDailyAppRecordRepository::PMKDailyAppRecordRepository(
    std::shared_ptr<PMKDataStore> dataStore, std::shared_ptr<PMKDailyAppRecordFactory> recordFactory)
    : dataStore_(std::move(dataStore)), recordFactory_(std::move(recordFactory)) {}

std::shared_ptr<PMKDailyAppRecordRepository> PMKDailyAppRecordRepository::repositoryWithDataStore(
    std::shared_ptr<PMKDataStore> dataStore, std::shared_ptr<PMKDailyAppRecordFactory> recordFactory) {
    return std::make_shared<PMKDailyAppRecordRepository>(std::move(dataStore), std::move(recordFactory));
}

bool PMKDailyAppRecordRepository::isEmpty() {
    return dataStore_->keys().isEmpty();
}

std::shared_ptr<PMKDailyAppRecordSet> PMKDailyAppRecordRepository::findAllByDate(const QDateTime& date) {
    const auto entry = dataStore_->findForDay(date);
    if (!entry) {
        return nullptr;
    }
    return recordFactory()->reconstituteRecordSetForDate(date, entry->first()); // the one day asked for
}

QStringList PMKDailyAppRecordRepository::sortedKeysOf(const QVariantMap& entries) {
    QStringList keys = entries.keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::shared_ptr<PMKDailyAppRecordSet> PMKDailyAppRecordRepository::recordSetForKey(const QString& key) const {
    const auto entry = dataStore_->findForKey(key);
    if (!entry) {
        return nullptr;
    }
    return recordFactory()->reconstituteRecordSetForDate(dateWithIrrelevantTimeFromIsoString(key),
                                                         entry->first());
}

std::shared_ptr<PMKDailyAppRecordSet> PMKDailyAppRecordRepository::first() {
    const QStringList keys = dataStore_->keys();
    return keys.isEmpty() ? nullptr : recordSetForKey(keys.first());
}

std::shared_ptr<PMKDailyAppRecordSet> PMKDailyAppRecordRepository::last() {
    const QStringList keys = dataStore_->keys();
    return keys.isEmpty() ? nullptr : recordSetForKey(keys.last());
}

bool PMKDailyAppRecordRepository::save(const PMKDailyAppRecordSet* recordSet) {
    if (!recordSet || recordSet->isEmpty()) {
        return false;
    }
    return dataStore_->store(recordSet->dictionaryRepresentation().toMap());
}

bool PMKDailyAppRecordRepository::removeAppRecordsOfApplication(const PMKApplicationId& applicationId) {
    if (applicationId.identifier().isNull()) {
        return false;
    }
    const QVariantMap entries = dataStore_->all();
    QVariantMap changedDays;
    for (auto day = entries.cbegin(); day != entries.cend(); ++day) {
        QVariantList elements = day.value().toList();
        const auto match = std::find_if(elements.begin(), elements.end(), [&](const QVariant& element) {
            return element.toMap().value(PMKApplicationScoreKey::identifier).toString() ==
                   applicationId.identifier();
        });
        if (match == elements.end()) {
            continue;
        }
        elements.erase(match);
        changedDays.insert(day.key(), elements);
    }
    if (changedDays.isEmpty()) {
        return false;
    }
    return dataStore_->storeEntries(changedDays);
}
