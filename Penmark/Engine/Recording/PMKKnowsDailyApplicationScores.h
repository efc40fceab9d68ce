#pragma once

#include "Penmark/Engine/Scores/PMKApplicationScore.h"

#include <memory>
#include <vector>

// Knows today's scores of the watched applications (over the live day counts).
// Main thread only.
class PMKKnowsDailyApplicationScores {
public:
    virtual ~PMKKnowsDailyApplicationScores() = default;
    virtual std::vector<std::shared_ptr<PMKApplicationScore>> dailyApplicationScores() const = 0;
};
