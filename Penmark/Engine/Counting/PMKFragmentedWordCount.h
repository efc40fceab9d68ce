#pragma once

#include "Penmark/Engine/Counting/PMKFragmentedRepresentations.h"
#include "Penmark/Engine/Counting/PMKKnowsHowToCount.h"
#include "Penmark/Engine/Counting/PMKWordCount.h"

#include <memory>

// One day's words: 24 hourly word counts and the current hour slot that receives every new word.
// A day count changes in place and is shared by reference (std::shared_ptr): the bookkeepers, the scores
// and the records that hold it see the same object. It has no value equality: two day counts are the
// same only when they are the same object.
// Main thread only.
class PMKFragmentedWordCount final : public PMKKnowsHowToCount {
public:
    using WordCountFragments = PMKFragmentedRepresentations<PMKWordCount>;

    // 24 empty slots; current slot 0.
    PMKFragmentedWordCount();
    // Keeps the given slots; current slot 0.
    explicit PMKFragmentedWordCount(WordCountFragments dayFragments);

    PMKFragmentedWordCount(const PMKFragmentedWordCount&) = delete;
    PMKFragmentedWordCount& operator=(const PMKFragmentedWordCount&) = delete;

    const WordCountFragments& dayFragments() const { return dayFragments_; }
    PMKDayFragmentIndex currentFragment() const { return currentFragment_; }
    void setCurrentFragment(PMKDayFragmentIndex index) { currentFragment_ = index; }

    // The sum of the 24 slots (held at the largest unsigned 64-bit number rather than wrapping).
    quint64 count() const override;
    PMKWordCount objectAtCurrentFragment() const;
    // One more word in the current slot; answers this same day count.
    PMKFragmentedWordCount& nextIncrement();

    // Raises every slot below the given count of its hour (slot 0 first) to that count; true when one was.
    bool raiseFragmentsToAtLeast(const QList<quint64>& floor);

    // The 24 slot counts, slot 0 first.
    QList<quint64> integerValueFragments() const;
    // The 24 slot counts as unsigned numbers, slot 0 first.
    QVariant dictionaryRepresentation() const override;

    // A separate day count with the same slots and the same current slot.
    std::shared_ptr<PMKFragmentedWordCount> copy() const;
    QString debugDescription() const;

private:
    WordCountFragments dayFragments_;
    PMKDayFragmentIndex currentFragment_;
};
