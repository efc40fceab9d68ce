#include "Penmark/Engine/Records/PMKCachedApplicationRepository.h"

std::shared_ptr<PMKApplications> PMKCachedApplicationRepository::allApplications() {
    auto applications = applicationCache_.applications();
    if (!applications) {
        applications = PMKApplicationRepository::allApplications();
        applicationCache_.setApplications(applications);
    }
    return applications;
}

PMKApplicationRef PMKCachedApplicationRepository::findById(const PMKApplicationId& applicationId) {
    if (auto cached = applicationCache_.applicationWithId(applicationId)) {
        return cached;
    }
    auto found = PMKApplicationRepository::findById(applicationId);
    if (found) {
        applicationCache_.setApplication(found, applicationId);
    }
    return found;
}
