#pragma once

#include "Penmark/Engine/Applications/PMKApplications.h"

#include <QHash>
#include <memory>
#include <mutex>

// Applications read once: the whole set, and single applications by identifier. The set and the
// applications are shared with the callers they are handed to.
// Any thread; the set and the map are locked.
class PMKApplicationCache {
public:
    std::shared_ptr<PMKApplications> applications() const;
    void setApplications(std::shared_ptr<PMKApplications> applications);
    void setApplication(const PMKApplicationRef& application, const PMKApplicationId& applicationId);
    PMKApplicationRef applicationWithId(const PMKApplicationId& applicationId) const;

private:
    mutable std::mutex mutex_;
    std::shared_ptr<PMKApplications> applications_;
    QHash<QString, PMKApplicationRef> cache_;
};
