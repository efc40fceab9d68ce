#pragma once

#include "Penmark/Engine/Applications/PMKApplicationId.h"
#include "Penmark/Engine/Records/PMKDataStore.h"
#include "Penmark/Engine/Scores/PMKDailyAppRecordFactory.h"

#include <QStringList>
#include <memory>

// The per-application records of every day, one entry per day key (app_records.plist).
// Shared: handed out by the record registry to the recording and the windows, which keep it; the data
// store is shared with the registry (one store per file in memory) and the record factory with whoever
// made it.
// Main thread only.
class PMKDailyAppRecordRepository {
public:
    PMKDailyAppRecordRepository(std::shared_ptr<PMKDataStore> dataStore,
                                std::shared_ptr<PMKDailyAppRecordFactory> recordFactory);
    static std::shared_ptr<PMKDailyAppRecordRepository>
    repositoryWithDataStore(std::shared_ptr<PMKDataStore> dataStore,
                            std::shared_ptr<PMKDailyAppRecordFactory> recordFactory);

    const std::shared_ptr<PMKDataStore>& dataStore() const { return dataStore_; }
    const std::shared_ptr<PMKDailyAppRecordFactory>& recordFactory() const { return recordFactory_; }

    bool isEmpty();
    // nullptr for an invalid date or a day without entry.
    std::shared_ptr<PMKDailyAppRecordSet> findAllByDate(const QDateTime& date);
    // The entries with the lowest and highest day key; nullptr when there are none.
    std::shared_ptr<PMKDailyAppRecordSet> first();
    std::shared_ptr<PMKDailyAppRecordSet> last();
    // False for nullptr or an empty set.
    [[nodiscard]] bool save(const PMKDailyAppRecordSet* recordSet);
    // Removes the application's element from every day that has one, in one write. Days keep their key,
    // even with an empty array. Over a file, today's journal at once and the file on a thread of the pool
    // (the data store's waitForChanges()); false when nothing can be written. In memory, false when no day
    // held the application.
    [[nodiscard]] bool removeAppRecordsOfApplication(const PMKApplicationId& applicationId);

private:
    std::shared_ptr<PMKDailyAppRecordSet> recordSetForKey(const QString& key) const;

    std::shared_ptr<PMKDataStore> dataStore_;
    std::shared_ptr<PMKDailyAppRecordFactory> recordFactory_;
};
