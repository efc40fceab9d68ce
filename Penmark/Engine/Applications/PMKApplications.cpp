#include "Penmark/Engine/Applications/PMKApplications.h"

#include <algorithm>

std::shared_ptr<PMKApplications>
PMKApplications::applicationsWithSet(const std::vector<PMKApplicationRef>& applications) {
    auto set = std::make_shared<PMKApplications>();
    for (const PMKApplicationRef& application : applications) {
        set->addApplication(application);
    }
    return set;
}

void PMKApplications::addApplication(const PMKApplicationRef& application) {
    if (application && !contains(application->applicationId())) {
        applications_.push_back(application);
    }
}

void PMKApplications::removeApplication(const PMKApplicationId& applicationId) {
    std::erase_if(applications_,
                  [&](const PMKApplicationRef& member) { return member->applicationId() == applicationId; });
}

bool PMKApplications::contains(const PMKApplicationId& applicationId) const {
    return applicationWithId(applicationId) != nullptr;
}

PMKApplicationRef PMKApplications::applicationWithId(const PMKApplicationId& applicationId) const {
    // Whatever the case: an application without a desktop file is known by its window class, which
    // KWin 5 lowercased and KWin 6 (like X11) keeps as the program set it. The entry saved under one
    // is the same application under the other.
    const auto it =
        std::find_if(applications_.begin(), applications_.end(), [&](const PMKApplicationRef& member) {
            return member->identifier().compare(applicationId.identifier(), Qt::CaseInsensitive) == 0;
        });
    return it == applications_.end() ? nullptr : *it;
}

void PMKApplications::enumerateObjectsUsingBlock(
    const std::function<void(const PMKApplicationRef&, bool& stop)>& block) const {
    const std::vector<PMKApplicationRef> snapshot = applications_;
    bool stop = false;
    for (const PMKApplicationRef& application : snapshot) {
        block(application, stop);
        if (stop) {
            break;
        }
    }
}

PMKApplicationIcons PMKApplications::icons() const {
    PMKApplicationIcons icons(applications_.size());
    for (const PMKApplicationRef& application : applications_) {
        icons.addApplicationIcon(application->icon());
    }
    return icons;
}
