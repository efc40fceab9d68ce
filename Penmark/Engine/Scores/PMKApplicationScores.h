#pragma once

#include "Penmark/Engine/Applications/PMKApplications.h"
#include "Penmark/Engine/Counting/PMKDayFragmentIndex.h"
#include "Penmark/Engine/Counting/PMKWordCountFactory.h"
#include "Penmark/Engine/Scores/PMKApplicationScoreFactory.h"

#include <memory>
#include <optional>
#include <vector>

class PMKDailyAppRecordSet;

// Today's per-application bookkeeping: one live day count per application, all with the same active
// hour slot. The day counts are shared with the scores and records made over them.
// Main thread only.
class PMKApplicationScores {
public:
    PMKApplicationScores() = default;
    static std::unique_ptr<PMKApplicationScores> emptyApplicationScoreMap();
    static std::unique_ptr<PMKApplicationScores>
    applicationScoresWithActiveFragment(PMKDayFragmentIndex activeFragment);

    const std::optional<PMKDayFragmentIndex>& activeFragment() const { return activeFragment_; }
    const PMKWordCountFactory& wordCountFactory() const { return wordCountFactory_; }
    // Makes scores only, never rebuilds them: it has no applications.
    const PMKApplicationScoreFactory& applicationScoreFactory() const { return applicationScoreFactory_; }

    // The application's day count; for an application without one, a new empty count in the active
    // slot that is not entered.
    std::shared_ptr<PMKFragmentedWordCount>
    wordCountForApplication(const PMKApplicationRef& application) const;
    void setWordCount(std::shared_ptr<PMKFragmentedWordCount> wordCount,
                      const PMKApplicationRef& application);
    // One more word in the application's current slot; the first word of the day creates its entry.
    void increaseScoreOfApplication(const PMKApplicationRef& application);
    // Makes the slot current in every day count and remembers it for counts made later.
    void activateFragment(PMKDayFragmentIndex fragment);

    // One score per entry, over the live day counts.
    std::vector<std::shared_ptr<PMKApplicationScore>> allScores() const;
    void clearAllScores() { entries_.clear(); }
    // One entry per record, over the records' day counts (which keep the slot they were rebuilt with).
    void replaceScoresWithRecords(const PMKDailyAppRecordSet& records);
    void removeScoreOfApplication(const PMKApplicationId& applicationId);
    PMKApplicationRef applicationWithId(const PMKApplicationId& applicationId) const;
    std::size_t count() const { return entries_.size(); }
    std::unique_ptr<PMKApplications> applications() const;

private:
    struct Entry {
        PMKApplicationRef application;
        std::shared_ptr<PMKFragmentedWordCount> wordCount;
    };

    const Entry* entryFor(const PMKApplicationId& applicationId) const;
    void activateFragmentInAllScores(PMKDayFragmentIndex fragment);

    PMKWordCountFactory wordCountFactory_;
    PMKApplicationScoreFactory applicationScoreFactory_{nullptr};
    std::vector<Entry> entries_;
    std::optional<PMKDayFragmentIndex> activeFragment_;
};
