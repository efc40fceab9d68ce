#pragma once

#include "Penmark/Engine/Records/PMKDataStore.h"
#include "Penmark/Engine/Scores/PMKDailyTotalRecordFactory.h"

#include <memory>

// The all-applications day totals, one entry per day key (word_count_stats.plist).
// Shared: handed out by the record registry to the recording and the windows, which keep it; the data
// store is shared with the registry (one store per file in memory).
// Main thread only.
class PMKDailyTotalRecordRepository {
public:
    explicit PMKDailyTotalRecordRepository(std::shared_ptr<PMKDataStore> dataStore);
    static std::shared_ptr<PMKDailyTotalRecordRepository>
    repositoryWithDataStore(std::shared_ptr<PMKDataStore> dataStore);

    const std::shared_ptr<PMKDataStore>& dataStore() const { return dataStore_; }
    const PMKDailyTotalRecordFactory& recordFactory() const { return recordFactory_; }

    // False for nullptr or a failed write.
    [[nodiscard]] bool save(const PMKDailyTotalRecord* record);
    // nullptr when the day has no entry or it cannot be rebuilt.
    std::shared_ptr<PMKDailyTotalRecord> findByDate(const QDateTime& date);

private:
    std::shared_ptr<PMKDataStore> dataStore_;
    PMKDailyTotalRecordFactory recordFactory_;
};
