#pragma once

#include "Penmark/Engine/Applications/PMKApplicationPool.h"
#include "Penmark/Engine/Recording/PMKKnowsDailyApplicationScores.h"
#include "Penmark/Engine/Recording/PMKKnowsDailyTotalWordCount.h"

#include <memory>

// What the digest reads of today's recording.
// Main thread only.
class PMKProvidesRecordingData : public PMKKnowsDailyTotalWordCount, public PMKKnowsDailyApplicationScores {
public:
    // A new pool of the watched and the running applications of this moment.
    virtual std::shared_ptr<PMKApplicationPool> applicationPool() const = 0;
};
