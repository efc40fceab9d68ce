#include "Penmark/Engine/Records/PMKDailyAppRecordRepository.h"

#include "Penmark/Engine/Clock/PMKIsoFormatter.h"
#include "Penmark/Engine/Scores/PMKApplicationScore.h"
#include "Platform/PropertyList/PropertyListWriter.h"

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
    const QString& identifier = applicationId.identifier();
    if (identifier.isNull()) {
        return false;
    }
    // Each element names its application in a string line of its own: a day without that line is passed
    // over undecoded.
    QByteArray needle;
    if (!PropertyListWriter::appendValue(needle, identifier, 0)) {
        return false;
    }
    const auto withoutApplication = [identifier](const QString&,
                                                 const QVariant& day) -> std::optional<QVariant> {
        QVariantList elements = day.toList();
        const auto match = std::find_if(elements.begin(), elements.end(), [&](const QVariant& element) {
            return element.toMap().value(PMKApplicationScoreKey::identifier).toString() == identifier;
        });
        if (match == elements.end()) {
            return std::nullopt;
        }
        elements.erase(match);
        return elements;
    };
    return dataStore_->changeEntries(withoutApplication, needle.trimmed());
}
