#pragma once

#include "Penmark/Engine/Records/PMKApplicationCache.h"
#include "Penmark/Engine/Records/PMKApplicationRepository.h"

// An application repository that reads the file once: the set on the first call to allApplications,
// and each identifier on its first successful lookup.
// Main thread only.
class PMKCachedApplicationRepository : public PMKApplicationRepository {
public:
    using PMKApplicationRepository::PMKApplicationRepository;

    PMKApplicationCache& applicationCache() { return applicationCache_; }

    std::shared_ptr<PMKApplications> allApplications() override;
    PMKApplicationRef findById(const PMKApplicationId& applicationId) override;

private:
    PMKApplicationCache applicationCache_;
};
