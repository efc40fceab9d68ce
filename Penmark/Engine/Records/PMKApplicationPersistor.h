#pragma once

#include "Penmark/Engine/Icons/PMKApplicationIconRepository.h"
#include "Penmark/Engine/Records/PMKApplicationRepository.h"

#include <memory>

// Stores and removes watched applications together with their icons. Holds nothing.
// Main thread only.
class PMKApplicationPersistor {
public:
    static std::unique_ptr<PMKApplicationPersistor> applicationPersistor() {
        return std::make_unique<PMKApplicationPersistor>();
    }

    // Saves the applications, then their icons, whatever the first result was; true when both were
    // saved. A failure is logged here; the caller tells the user that the watch list was not kept.
    [[nodiscard]] bool saveApplications(const PMKApplications& applications,
                                        PMKApplicationRepository& repository,
                                        const PMKApplicationIconRepository& iconRepository) const;
    // Removes the application's entry, then its icon file; true when both are gone. A failure is logged.
    [[nodiscard]] bool removeApplication(const PMKApplicationId& applicationId,
                                         PMKApplicationRepository& repository,
                                         const PMKApplicationIconRepository& iconRepository) const;
};
