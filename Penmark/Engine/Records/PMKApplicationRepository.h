#pragma once

#include "Penmark/Engine/Applications/PMKApplicationFactory.h"
#include "Penmark/Engine/Applications/PMKApplications.h"
#include "Penmark/Engine/Applications/PMKFindsApplications.h"
#include "Penmark/Engine/Records/PMKDataStore.h"

#include <memory>

// The watched applications, one entry { "id", "name" } per identifier (applications.plist).
// Shared: handed out by the record registry to the recording and to the score factories that rebuild
// with it; the data store is shared with the registry (one store per file in memory) and the factory
// with whoever made it.
// Main thread only.
class PMKApplicationRepository : public PMKFindsApplications {
public:
    // The factory rebuilds the stored entries; it needs an icon repository.
    PMKApplicationRepository(std::shared_ptr<PMKDataStore> dataStore,
                             std::shared_ptr<PMKApplicationFactory> applicationFactory);
    static std::shared_ptr<PMKApplicationRepository>
    repositoryWithDataStore(std::shared_ptr<PMKDataStore> dataStore,
                            std::shared_ptr<PMKApplicationFactory> applicationFactory);

    const std::shared_ptr<PMKDataStore>& dataStore() const { return dataStore_; }
    const std::shared_ptr<PMKApplicationFactory>& applicationFactory() const { return applicationFactory_; }

    // One application per entry that can be rebuilt.
    virtual std::shared_ptr<PMKApplications> allApplications();
    // nullptr when there is no entry or it cannot be rebuilt.
    PMKApplicationRef findById(const PMKApplicationId& applicationId) override;
    // nullptr for a dictionary without "id" or "name".
    PMKApplicationRef createApplicationFrom(const QVariantMap& dictionary) const;
    // One write per application; stops at the first failure.
    [[nodiscard]] bool saveApplications(const PMKApplications* applications);
    [[nodiscard]] bool saveApplications(const std::vector<PMKApplicationRef>& applications);
    [[nodiscard]] bool removeApplicationById(const PMKApplicationId& applicationId);

private:
    std::shared_ptr<PMKDataStore> dataStore_;
    std::shared_ptr<PMKApplicationFactory> applicationFactory_;
};
