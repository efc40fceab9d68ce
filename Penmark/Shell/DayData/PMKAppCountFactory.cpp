#include "Penmark/Shell/DayData/PMKAppCountFactory.h"

#include "Penmark/Shell/DayData/PMKApplicationAppDataTranslator.h"

PMKAppCounts
PMKAppCountFactory::appCountsFromApplicationScores(const Scores& scores,
                                                   const std::vector<PMKApplicationRef>& fillUp) {
    return appCountsFromAppCountMap(unionAppCountMapWith(fillUp, scores));
}

PMKAppCountMap PMKAppCountFactory::unionAppCountMapWith(const std::vector<PMKApplicationRef>& fillUp,
                                                        const Scores& scores) {
    PMKAppCountMap map;
    for (const auto& application : fillUp) {
        if (application) {
            map.emplace(application, 0);
        }
    }
    for (const auto& score : scores) {
        if (score && score->application()) {
            // An entered key stays; only its number changes.
            map[score->application()] = score->count();
        }
    }
    return map;
}

PMKAppCounts PMKAppCountFactory::appCountsFromAppCountMap(const PMKAppCountMap& map) {
    PMKAppCounts appCounts;
    appCounts.reserve(map.size());
    for (const auto& [application, count] : map) {
        appCounts.push_back(PMKAppCount::appCountWithAppData(
            PMKApplicationAppDataTranslator::appDataFromApplication(*application), count));
    }
    return appCounts;
}
