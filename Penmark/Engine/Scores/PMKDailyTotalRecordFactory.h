#pragma once

#include "Penmark/Engine/Counting/PMKWordCountFactory.h"
#include "Penmark/Engine/Scores/PMKDailyTotalRecord.h"

#include <QVariantMap>
#include <memory>

// Makes daily total records and rebuilds them from stored { day key: 24 numbers } entries. Holds nothing
// but its word-count factory; owned by the repository that uses it.
// Main thread only.
class PMKDailyTotalRecordFactory {
public:
    const PMKWordCountFactory& wordCountFactory() const { return wordCountFactory_; }

    std::shared_ptr<PMKDailyTotalRecord>
    createRecordWithWordCount(std::shared_ptr<PMKFragmentedWordCount> wordCount, const QDateTime& date) const;
    // nullptr when the key is no day key or the value is not 24 numbers.
    std::shared_ptr<PMKDailyTotalRecord> reconstituteRecord(const QVariantMap& dictionary) const;
    QDateTime reconstituteDate(const QVariantMap& dictionary) const;
    std::shared_ptr<PMKFragmentedWordCount> reconstituteWordCount(const QVariantMap& dictionary) const;

private:
    PMKWordCountFactory wordCountFactory_;
};
