#include "Penmark/Engine/Records/PMKApplicationPersistor.h"

#include <spdlog/spdlog.h>

bool PMKApplicationPersistor::saveApplications(const PMKApplications& applications,
                                               PMKApplicationRepository& repository,
                                               const PMKApplicationIconRepository& iconRepository) const {
    const bool applicationsSaved = repository.saveApplications(&applications);
    if (!applicationsSaved) {
        spdlog::warn("the watch list could not be saved");
    }
    const PMKApplicationIcons icons = applications.icons();
    // The icon repository logs its own failures.
    const bool iconsSaved = iconRepository.saveApplicationIcons(&icons);
    return applicationsSaved && iconsSaved;
}

bool PMKApplicationPersistor::removeApplication(const PMKApplicationId& applicationId,
                                                PMKApplicationRepository& repository,
                                                const PMKApplicationIconRepository& iconRepository) const {
    const bool entryRemoved = repository.removeApplicationById(applicationId);
    if (!entryRemoved) {
        spdlog::warn("an application could not be removed from the watch list");
    }
    const bool iconRemoved = iconRepository.removeApplicationIconFor(applicationId.identifier());
    return entryRemoved && iconRemoved;
}
