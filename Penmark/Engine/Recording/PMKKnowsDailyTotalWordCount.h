#pragma once

#include <QtGlobal>

// Knows today's total of words in all applications.
// Main thread only.
class PMKKnowsDailyTotalWordCount {
public:
    virtual ~PMKKnowsDailyTotalWordCount() = default;
    virtual quint64 dailyTotalWordCount() const = 0;
};
