#include "Penmark/Engine/Records/PMKApplicationPersistor.h"

void PMKApplicationPersistor::saveApplications(const PMKApplications& applications,
                                               PMKApplicationRepository& repository,
                                               const PMKApplicationIconRepository& iconRepository) const {
    repository.saveApplications(&applications);
    const auto icons = applications.icons();
    iconRepository.saveApplicationIcons(icons.get());
}

void PMKApplicationPersistor::removeApplication(const PMKApplicationId& applicationId,
                                                PMKApplicationRepository& repository,
                                                const PMKApplicationIconRepository& iconRepository) const {
    repository.removeApplicationById(applicationId);
    iconRepository.removeApplicationIconFor(applicationId.identifier());
}
