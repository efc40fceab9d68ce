#pragma once

#include "Penmark/Engine/Icons/PMKApplicationIconRepository.h"
#include "Penmark/Engine/Records/PMKApplicationRepository.h"

#include <memory>

// Stores and removes watched applications together with their icons.
class PMKApplicationPersistor {
public:
    static std::shared_ptr<PMKApplicationPersistor> applicationPersistor() {
        return std::make_shared<PMKApplicationPersistor>();
    }

    // Saves the applications, then their icons, whatever the first result was.
    void saveApplications(const PMKApplications& applications, PMKApplicationRepository& repository,
                          const PMKApplicationIconRepository& iconRepository) const;
    // Removes the application's entry, then its icon file.
    void removeApplication(const PMKApplicationId& applicationId, PMKApplicationRepository& repository,
                           const PMKApplicationIconRepository& iconRepository) const;
};
