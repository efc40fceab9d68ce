#include "Penmark/Engine/Scores/PMKApplicationScores.h"

#include "Penmark/Engine/Scores/PMKDailyAppRecordSet.h"

#include <algorithm>

std::unique_ptr<PMKApplicationScores> PMKApplicationScores::emptyApplicationScoreMap() {
    return std::make_unique<PMKApplicationScores>();
}

std::unique_ptr<PMKApplicationScores>
PMKApplicationScores::applicationScoresWithActiveFragment(PMKDayFragmentIndex activeFragment) {
    auto scores = emptyApplicationScoreMap();
    scores->activeFragment_ = activeFragment;
    return scores;
}

const PMKApplicationScores::Entry*
PMKApplicationScores::entryFor(const PMKApplicationId& applicationId) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.application->applicationId() == applicationId;
    });
    return it == entries_.end() ? nullptr : &*it;
}

std::shared_ptr<PMKFragmentedWordCount>
PMKApplicationScores::wordCountForApplication(const PMKApplicationRef& application) const {
    if (const Entry* entry = application ? entryFor(application->applicationId()) : nullptr) {
        return entry->wordCount;
    }
    auto wordCount = wordCountFactory_.createDailyWordCount();
    if (activeFragment_) {
        wordCount->setCurrentFragment(*activeFragment_);
    }
    return wordCount;
}

void PMKApplicationScores::setWordCount(std::shared_ptr<PMKFragmentedWordCount> wordCount,
                                        const PMKApplicationRef& application) {
    if (!application || !wordCount) {
        return;
    }
    for (Entry& entry : entries_) {
        if (entry.application->applicationId() == application->applicationId()) {
            entry.wordCount = std::move(wordCount);
            return;
        }
    }
    entries_.push_back(Entry{application->copy(), std::move(wordCount)});
}

void PMKApplicationScores::increaseScoreOfApplication(const PMKApplicationRef& application) {
    if (!application) {
        return;
    }
    auto wordCount = wordCountForApplication(application);
    wordCount->nextIncrement();
    setWordCount(std::move(wordCount), application);
}

void PMKApplicationScores::activateFragment(PMKDayFragmentIndex fragment) {
    // Applied every time: counts rebuilt from records since the last call still sit in slot 0 and must
    // move to the current hour even when the hour has not changed.
    activateFragmentInAllScores(fragment);
    activeFragment_ = fragment;
}

void PMKApplicationScores::activateFragmentInAllScores(PMKDayFragmentIndex fragment) {
    for (Entry& entry : entries_) {
        entry.wordCount->setCurrentFragment(fragment);
    }
}

std::vector<std::shared_ptr<PMKApplicationScore>> PMKApplicationScores::allScores() const {
    std::vector<std::shared_ptr<PMKApplicationScore>> scores;
    scores.reserve(entries_.size());
    for (const Entry& entry : entries_) {
        scores.push_back(applicationScoreFactory_.applicationScoreFor(entry.application, entry.wordCount));
    }
    return scores;
}

void PMKApplicationScores::replaceScoresWithRecords(const PMKDailyAppRecordSet& records) {
    entries_.clear();
    records.enumerateObjectsUsingBlock([this](const std::shared_ptr<PMKDailyAppRecord>& record, bool&) {
        if (record->applicationScore()) {
            setWordCount(record->applicationScore()->wordCount(), record->application());
        }
    });
}

void PMKApplicationScores::removeScoreOfApplication(const PMKApplicationId& applicationId) {
    std::erase_if(entries_,
                  [&](const Entry& entry) { return entry.application->applicationId() == applicationId; });
}

PMKApplicationRef PMKApplicationScores::applicationWithId(const PMKApplicationId& applicationId) const {
    const Entry* entry = entryFor(applicationId);
    return entry ? entry->application : nullptr;
}

std::unique_ptr<PMKApplications> PMKApplicationScores::applications() const {
    auto applications = std::make_unique<PMKApplications>();
    for (const Entry& entry : entries_) {
        applications->addApplication(entry.application);
    }
    return applications;
}
