#include "Penmark/Engine/Records/PMKApplicationCache.h"

std::shared_ptr<PMKApplications> PMKApplicationCache::applications() const {
    std::lock_guard lock(mutex_);
    return applications_;
}

void PMKApplicationCache::setApplications(std::shared_ptr<PMKApplications> applications) {
    std::lock_guard lock(mutex_);
    applications_ = std::move(applications);
}

void PMKApplicationCache::setApplication(const PMKApplicationRef& application,
                                         const PMKApplicationId& applicationId) {
    std::lock_guard lock(mutex_);
    cache_.insert(applicationId.identifier(), application);
}

PMKApplicationRef PMKApplicationCache::applicationWithId(const PMKApplicationId& applicationId) const {
    std::lock_guard lock(mutex_);
    return cache_.value(applicationId.identifier());
}
