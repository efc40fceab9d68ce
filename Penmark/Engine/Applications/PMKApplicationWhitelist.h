#pragma once

#include "Penmark/Engine/Applications/PMKApplications.h"
#include "Platform/Notifications/NotificationCenter.h"

#include <memory>
#include <vector>

inline const QString PMKWhitelistDidAddApplicationNotification =
    QStringLiteral("Whitelist Did Add Application");
inline const QString PMKWhitelistDidRemoveApplicationNotification =
    QStringLiteral("Whitelist Did Remove Application");
inline const QString PMKWhitelistApplicationIdKey = QStringLiteral("id");

// The watch list: the applications whose words are counted one by one. Every change is announced on
// the notification centre, with the watch list as object, before the changing call returns.
// Shared: held by the daily recording, by the watch-list bouncer and by the shell that changes it; its
// set is shared with whoever made it.
// Main thread only.
class PMKApplicationWhitelist {
public:
    // Without applications, an empty list. The centre is required (the program stops without it): the
    // program's one centre, which the recording and the shell observe.
    PMKApplicationWhitelist(std::shared_ptr<PMKApplications> applications,
                            std::shared_ptr<NotificationCenter> notificationCenter);

    // The list's own set (not a copy).
    const std::shared_ptr<PMKApplications>& applications() const { return applications_; }
    bool knows(const PMKApplicationId& applicationId) const { return applications_->contains(applicationId); }

    // The given members that are (not) on the list; the given objects themselves.
    std::unique_ptr<PMKApplications> unknownApplicationsFrom(const PMKApplications& applications) const;
    std::unique_ptr<PMKApplications> knownApplicationsFrom(const PMKApplications& applications) const;

    // Adds an application that is not on the list and posts "Whitelist Did Add Application" with
    // { "id": identifier }; a known one changes nothing and posts nothing.
    void addApplication(const PMKApplicationRef& application);
    // Adds the unknown ones in order and then posts "Whitelist Did Add Application" once, without user
    // info, even when all were known; an empty list does nothing.
    void addApplications(const std::vector<PMKApplicationRef>& applications);
    // Removes a known application and posts "Whitelist Did Remove Application" with { "id": identifier }.
    void removeApplication(const PMKApplicationId& applicationId);

private:
    std::shared_ptr<PMKApplications> applications_;
    std::shared_ptr<NotificationCenter> notificationCenter_;
};
