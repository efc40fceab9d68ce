#include "Penmark/Engine/Applications/PMKApplicationWhitelist.h"

#include "Platform/Diagnostics/ProgramStop.h"

PMKApplicationWhitelist::PMKApplicationWhitelist(std::shared_ptr<PMKApplications> applications,
                                                 std::shared_ptr<NotificationCenter> notificationCenter)
    : applications_(applications ? std::move(applications) : PMKApplications::applications()),
      notificationCenter_(std::move(notificationCenter)) {
    if (!notificationCenter_) {
        programStop(QStringLiteral("a watch list was made without a notification centre"));
    }
}

std::unique_ptr<PMKApplications>
PMKApplicationWhitelist::unknownApplicationsFrom(const PMKApplications& applications) const {
    auto unknown = std::make_unique<PMKApplications>();
    for (const PMKApplicationRef& application : applications) {
        if (!knows(application->applicationId())) {
            unknown->addApplication(application);
        }
    }
    return unknown;
}

std::unique_ptr<PMKApplications>
PMKApplicationWhitelist::knownApplicationsFrom(const PMKApplications& applications) const {
    auto known = std::make_unique<PMKApplications>();
    for (const PMKApplicationRef& application : applications) {
        if (knows(application->applicationId())) {
            known->addApplication(application);
        }
    }
    return known;
}

void PMKApplicationWhitelist::addApplication(const PMKApplicationRef& application) {
    if (!application || knows(application->applicationId())) {
        return;
    }
    applications_->addApplication(application);
    notificationCenter_->post(PMKWhitelistDidAddApplicationNotification, this,
                              {{PMKWhitelistApplicationIdKey, application->identifier()}});
}

void PMKApplicationWhitelist::addApplications(const std::vector<PMKApplicationRef>& applications) {
    if (applications.empty()) {
        return;
    }
    for (const PMKApplicationRef& application : applications) {
        if (application && !knows(application->applicationId())) {
            applications_->addApplication(application);
        }
    }
    notificationCenter_->post(PMKWhitelistDidAddApplicationNotification, this);
}

void PMKApplicationWhitelist::removeApplication(const PMKApplicationId& applicationId) {
    if (!knows(applicationId)) {
        return;
    }
    applications_->removeApplication(applicationId);
    notificationCenter_->post(PMKWhitelistDidRemoveApplicationNotification, this,
                              {{PMKWhitelistApplicationIdKey, applicationId.identifier()}});
}
