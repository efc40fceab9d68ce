#pragma once

#include "Penmark/Engine/Counting/PMKFragmentedWordCount.h"

#include <QDateTime>
#include <memory>

// The all-applications count of one day.
// Shared: handed out by the repository and the bookkeeping to their callers, which keep it; the day count
// is shared with today's bookkeeping.
// Main thread only.
class PMKDailyTotalRecord : public PMKAssemblesDictionaryRepresentation {
public:
    PMKDailyTotalRecord() = delete;
    PMKDailyTotalRecord(std::shared_ptr<PMKFragmentedWordCount> wordCount, QDateTime date);

    const std::shared_ptr<PMKFragmentedWordCount>& wordCount() const { return wordCount_; }
    void setWordCount(std::shared_ptr<PMKFragmentedWordCount> wordCount) {
        wordCount_ = std::move(wordCount);
    }
    const QDateTime& date() const { return date_; }
    void setDate(QDateTime date) { date_ = std::move(date); }

    // { day key: 24 numbers }
    QVariant dictionaryRepresentation() const override;

private:
    std::shared_ptr<PMKFragmentedWordCount> wordCount_;
    QDateTime date_;
};
