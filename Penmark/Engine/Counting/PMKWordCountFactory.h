#pragma once

#include "Penmark/Engine/Counting/PMKFragmentedWordCount.h"

#include <QVariantList>
#include <memory>

// Makes empty day counts and rebuilds day counts from stored lists of 24 numbers.
// Any thread: it keeps nothing, and a day count it makes belongs to the thread that asked for it (the main
// thread, or the statistics window's reader, which sums stored days on a worker thread and drops them).
class PMKWordCountFactory {
public:
    static PMKWordCountFactory wordCountFactory() { return {}; }

    // 24 zero word counts.
    PMKFragmentedWordCount::WordCountFragments emptyDayFragments() const;
    // A new day count over empty fragments, current slot 0.
    std::shared_ptr<PMKFragmentedWordCount> createDailyWordCount() const;

    // One word count per stored number, in list order. Throws NamedException (invalid argument) when a
    // number is negative, not a whole number or beyond the unsigned 64-bit range, or when there are not
    // exactly 24 of them; readers of stored records skip such a record.
    PMKFragmentedWordCount::WordCountFragments dayFragmentsFromCounts(const QVariantList& counts) const;
    // A day count over dayFragmentsFromCounts(counts), current slot 0.
    std::shared_ptr<PMKFragmentedWordCount> reconstituteDailyWordCount(const QVariantList& counts) const;
    // A day count over what can be read of damaged stored counts: slot i holds the i-th stored number
    // when that is a valid count, else 0; numbers beyond the 24th are left out. Current slot 0.
    std::shared_ptr<PMKFragmentedWordCount> salvageDailyWordCount(const QVariantList& counts) const;
};
