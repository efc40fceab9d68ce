#pragma once

#include "Penmark/Engine/Records/PMKDataStore.h"
#include "Penmark/Engine/Scores/PMKDailyTotalRecordFactory.h"

#include <memory>

// The all-applications day totals, one entry per day key (word_count_stats.plist).
// Main thread only.
class PMKDailyTotalRecordRepository {
public:
    explicit PMKDailyTotalRecordRepository(std::shared_ptr<PMKDataStore> dataStore);
    static std::shared_ptr<PMKDailyTotalRecordRepository>
    repositoryWithDataStore(std::shared_ptr<PMKDataStore> dataStore);

    const std::shared_ptr<PMKDataStore>& dataStore() const { return dataStore_; }
    std::shared_ptr<PMKDailyTotalRecordFactory> recordFactory() const;

    [[nodiscard]] bool save(const std::shared_ptr<PMKDailyTotalRecord>& record);
    // nullptr when the day has no entry or it cannot be rebuilt.
    std::shared_ptr<PMKDailyTotalRecord> findByDate(const QDateTime& date);

private:
    std::shared_ptr<PMKDataStore> dataStore_;
    mutable std::shared_ptr<PMKDailyTotalRecordFactory> recordFactory_;
};
