#pragma once

#include "Penmark/Engine/Scores/PMKApplicationScore.h"
#include "Penmark/Shell/DayData/PMKAppCount.h"
#include "Penmark/Shell/DayData/PMKAppCountMap.h"

#include <memory>
#include <vector>

// Makes the rows of a day from the applications' scores. Main thread only.
class PMKAppCountFactory {
public:
    using Scores = std::vector<std::shared_ptr<PMKApplicationScore>>;

    // One row per application: every fill-up application with 0 words, replaced by the score's count
    // where the application has a score.
    static PMKAppCounts appCountsFromApplicationScores(const Scores& scores,
                                                       const std::vector<PMKApplicationRef>& fillUp);
    static PMKAppCountMap unionAppCountMapWith(const std::vector<PMKApplicationRef>& fillUp,
                                               const Scores& scores);
    static PMKAppCounts appCountsFromAppCountMap(const PMKAppCountMap& map);
};
