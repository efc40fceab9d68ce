#pragma once

#include "Penmark/Engine/Applications/PMKApplications.h"

#include <QHash>
#include <memory>
#include <mutex>

// Applications read once: the whole set, and single applications by identifier.
// Main thread only.
class PMKApplicationCache {
public:
    static std::shared_ptr<PMKApplicationCache> applicationCache() {
        return std::make_shared<PMKApplicationCache>();
    }

    std::shared_ptr<PMKApplications> applications() const;
    void setApplications(std::shared_ptr<PMKApplications> applications);
    void setApplication(const PMKApplicationRef& application, const PMKApplicationId& applicationId);
    PMKApplicationRef applicationWithId(const PMKApplicationId& applicationId) const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<PMKApplications> applications_;
    QHash<QString, PMKApplicationRef> cache_;
};
