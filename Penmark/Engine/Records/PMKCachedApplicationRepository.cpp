#include "Penmark/Engine/Records/PMKCachedApplicationRepository.h"

std::shared_ptr<PMKApplicationCache> PMKCachedApplicationRepository::applicationCache() const {
    if (!applicationCache_) {
        applicationCache_ = PMKApplicationCache::applicationCache();
    }
    return applicationCache_;
}

std::shared_ptr<PMKApplications> PMKCachedApplicationRepository::allApplications() {
    auto applications = applicationCache()->applications();
    if (!applications) {
        applications = PMKApplicationRepository::allApplications();
        applicationCache()->setApplications(applications);
    }
    return applications;
}

PMKApplicationRef PMKCachedApplicationRepository::findById(const PMKApplicationId& applicationId) {
    if (auto cached = applicationCache()->applicationWithId(applicationId)) {
        return cached;
    }
    auto found = PMKApplicationRepository::findById(applicationId);
    if (found) {
        applicationCache()->setApplication(found, applicationId);
    }
    return found;
}
