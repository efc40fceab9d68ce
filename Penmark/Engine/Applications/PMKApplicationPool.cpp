#include "Penmark/Engine/Applications/PMKApplicationPool.h"

#include <QStringList>

PMKApplicationPool::PMKApplicationPool(const PMKApplicationWhitelist& whitelist,
                                       const PMKKnowsRunningApplications& lister) {
    const auto running = lister.runningApplications();
    visibleButUnknownApplications_ = whitelist.unknownApplicationsFrom(*running)->toSet();
    knownApplications_ = whitelist.applications()->toSet();
}

std::unique_ptr<PMKApplicationPool>
PMKApplicationPool::applicationPoolFrom(const PMKApplicationWhitelist& whitelist,
                                        const PMKKnowsRunningApplications& lister) {
    return std::make_unique<PMKApplicationPool>(whitelist, lister);
}

std::vector<PMKApplicationRef> PMKApplicationPool::allApplications() const {
    return PMKApplications::applicationsWithSet([this] {
               std::vector<PMKApplicationRef> all = knownApplications_;
               all.insert(all.end(), visibleButUnknownApplications_.begin(),
                          visibleButUnknownApplications_.end());
               return all;
           }())
        ->toSet();
}

PMKApplicationRef PMKApplicationPool::applicationWithId(const PMKApplicationId& applicationId) const {
    for (const PMKApplicationRef& application : allApplications()) {
        if (application->applicationId() == applicationId) {
            return application;
        }
    }
    return nullptr;
}

QString PMKApplicationPool::debugDescription() const {
    const auto describe = [](const std::vector<PMKApplicationRef>& applications) {
        QStringList lines;
        for (const PMKApplicationRef& application : applications) {
            lines << application->description();
        }
        return lines.join(u'\n');
    };
    return QStringLiteral("PMKApplicationPool:\nknown applications:\n%1\n\nunknown applications:\n%2\n")
        .arg(describe(knownApplications_), describe(visibleButUnknownApplications_));
}
