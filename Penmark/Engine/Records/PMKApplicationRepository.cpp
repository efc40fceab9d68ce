#include "Penmark/Engine/Records/PMKApplicationRepository.h"

#include "Platform/Diagnostics/NamedException.h"

#include <spdlog/spdlog.h>

PMKApplicationRepository::PMKApplicationRepository(std::shared_ptr<PMKDataStore> dataStore,
                                                   std::shared_ptr<PMKApplicationFactory> applicationFactory)
    : dataStore_(std::move(dataStore)), applicationFactory_(std::move(applicationFactory)) {}

std::shared_ptr<PMKApplicationRepository>
PMKApplicationRepository::repositoryWithDataStore(std::shared_ptr<PMKDataStore> dataStore,
                                                  std::shared_ptr<PMKApplicationFactory> applicationFactory) {
    return std::make_shared<PMKApplicationRepository>(std::move(dataStore), std::move(applicationFactory));
}

std::shared_ptr<PMKApplications> PMKApplicationRepository::allApplications() {
    auto applications = PMKApplications::applications();
    const QVariantMap entries = dataStore_->all();
    for (const QVariant& value : entries) {
        applications->addApplication(createApplicationFrom(value.toMap()));
    }
    return applications;
}

PMKApplicationRef PMKApplicationRepository::findById(const PMKApplicationId& applicationId) {
    if (applicationId.identifier().isNull()) {
        return nullptr;
    }
    const auto entry = dataStore_->findForKey(applicationId.identifier());
    if (!entry) {
        return nullptr;
    }
    return createApplicationFrom(entry->first().toMap());
}

PMKApplicationRef PMKApplicationRepository::createApplicationFrom(const QVariantMap& dictionary) const {
    try {
        return applicationFactory()->reconstituteApplicationFrom(dictionary);
    } catch (const NamedException& exception) {
        spdlog::warn("skipping a stored application: {}", exception.reason().toStdString());
        return nullptr;
    }
}

bool PMKApplicationRepository::saveApplications(const PMKApplications* applications) {
    if (!applications) {
        return false;
    }
    return saveApplications(applications->toSet());
}

bool PMKApplicationRepository::saveApplications(const std::vector<PMKApplicationRef>& applications) {
    for (const PMKApplicationRef& application : applications) {
        if (!application) {
            continue;
        }
        if (!dataStore_->store({{application->identifier(), application->dictionaryRepresentation()}})) {
            return false;
        }
    }
    return true;
}

bool PMKApplicationRepository::removeApplicationById(const PMKApplicationId& applicationId) {
    if (applicationId.identifier().isNull()) {
        return false;
    }
    return dataStore_->deleteForKey(applicationId.identifier());
}
