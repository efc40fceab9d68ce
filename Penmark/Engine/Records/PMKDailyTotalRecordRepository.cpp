#include "Penmark/Engine/Records/PMKDailyTotalRecordRepository.h"

PMKDailyTotalRecordRepository::PMKDailyTotalRecordRepository(std::shared_ptr<PMKDataStore> dataStore)
    : dataStore_(std::move(dataStore)) {}

std::shared_ptr<PMKDailyTotalRecordRepository>
PMKDailyTotalRecordRepository::repositoryWithDataStore(std::shared_ptr<PMKDataStore> dataStore) {
    return std::make_shared<PMKDailyTotalRecordRepository>(std::move(dataStore));
}

bool PMKDailyTotalRecordRepository::save(const PMKDailyTotalRecord* record) {
    if (!record) {
        return false;
    }
    return dataStore_->store(record->dictionaryRepresentation().toMap());
}

std::shared_ptr<PMKDailyTotalRecord> PMKDailyTotalRecordRepository::findByDate(const QDateTime& date) {
    const auto entry = dataStore_->findForDay(date);
    if (!entry) {
        return nullptr;
    }
    return recordFactory_.reconstituteRecord(*entry);
}
