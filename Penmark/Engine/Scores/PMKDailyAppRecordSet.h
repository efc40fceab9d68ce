#pragma once

#include "Penmark/Engine/Scores/PMKDailyAppRecord.h"

#include <functional>
#include <memory>
#include <vector>

// The per-application records of one calendar day; it never mixes two days.
// Shared: handed out by the repository and the bookkeeping to the recording and windows, which keep it.
// Main thread only.
class PMKDailyAppRecordSet : public PMKAssemblesDictionaryRepresentation {
public:
    PMKDailyAppRecordSet() { records_.reserve(5); }
    static std::shared_ptr<PMKDailyAppRecordSet> recordSet() {
        return std::make_shared<PMKDailyAppRecordSet>();
    }

    // Adds a record of the set's day; a record of another day throws NamedException (internal inconsistency).
    void addRecord(std::shared_ptr<PMKDailyAppRecord> record);
    bool recordSharesCommonDate(const PMKDailyAppRecord& record) const;

    // The day of the records; invalid when the set is empty.
    QDateTime sharedDate() const;
    bool isEmpty() const { return records_.empty(); }
    std::size_t count() const { return records_.size(); }
    std::vector<std::shared_ptr<PMKDailyAppRecord>> toSet() const { return records_; }
    void enumerateObjectsUsingBlock(
        const std::function<void(const std::shared_ptr<PMKDailyAppRecord>&, bool& stop)>& block) const;

    // { day key: [ each record's form ] }; an invalid value when the set is empty.
    QVariant dictionaryRepresentation() const override;

private:
    std::vector<std::shared_ptr<PMKDailyAppRecord>> records_;
};
