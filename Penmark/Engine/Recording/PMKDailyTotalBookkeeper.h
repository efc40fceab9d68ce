#pragma once

#include "Penmark/Engine/Counting/PMKWordCountFactory.h"
#include "Penmark/Engine/Records/PMKDailyTotalRecordRepository.h"
#include "Penmark/Engine/Scores/PMKDailyTotalRecordFactory.h"

#include <QDateTime>
#include <memory>

// Keeps today's count of words in all applications.
// Main thread only.
class PMKDailyTotalBookkeeper {
public:
    // Starts with an empty day count.
    PMKDailyTotalBookkeeper();
    static std::unique_ptr<PMKDailyTotalBookkeeper> bookkeeper() {
        return std::make_unique<PMKDailyTotalBookkeeper>();
    }

    const std::shared_ptr<PMKFragmentedWordCount>& wordCount() const { return wordCount_; }
    void setWordCount(std::shared_ptr<PMKFragmentedWordCount> wordCount) {
        wordCount_ = std::move(wordCount);
    }
    // A new empty day count, current slot 0.
    std::shared_ptr<PMKFragmentedWordCount> emptyWordCount() const;

    quint64 dailyTotal() const { return wordCount_->count(); }
    void incrementWordCount() { wordCount_->nextIncrement(); }
    void activateFragment(PMKDayFragmentIndex fragment) { wordCount_->setCurrentFragment(fragment); }
    void reset() { wordCount_ = emptyWordCount(); }

    // The record of the day count for the date.
    std::shared_ptr<PMKDailyTotalRecord> recordForDate(const QDateTime& date) const;
    // Saves the day count as the date's record; false when the write failed.
    [[nodiscard]] bool saveRecords(PMKDailyTotalRecordRepository& repository, const QDateTime& date) const;
    // Continues from the date's stored count, or from an empty one; the current slot is 0 either way.
    void importExistingRecords(PMKDailyTotalRecordRepository& repository, const QDateTime& date);
    std::shared_ptr<PMKFragmentedWordCount> importWordCount(PMKDailyTotalRecordRepository& repository,
                                                            const QDateTime& date) const;

private:
    PMKWordCountFactory wordCountFactory_;
    PMKDailyTotalRecordFactory recordFactory_;
    std::shared_ptr<PMKFragmentedWordCount> wordCount_;
};
