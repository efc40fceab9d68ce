#pragma once

#include "Penmark/Engine/Applications/PMKApplicationWhitelist.h"
#include "Penmark/Engine/Applications/PMKKnowsRunningApplications.h"

#include <memory>
#include <vector>

// A snapshot for choosing applications to watch: the watched ones, and the running regular ones that
// are not watched yet.
// Main thread only.
class PMKApplicationPool {
public:
    PMKApplicationPool(const PMKApplicationWhitelist& whitelist, const PMKKnowsRunningApplications& lister);
    static std::unique_ptr<PMKApplicationPool> applicationPoolFrom(const PMKApplicationWhitelist& whitelist,
                                                                   const PMKKnowsRunningApplications& lister);

    const std::vector<PMKApplicationRef>& knownApplications() const { return knownApplications_; }
    const std::vector<PMKApplicationRef>& visibleButUnknownApplications() const {
        return visibleButUnknownApplications_;
    }

    // Both sets together, the watched ones first.
    std::vector<PMKApplicationRef> allApplications() const;
    PMKApplicationRef applicationWithId(const PMKApplicationId& applicationId) const;
    QString debugDescription() const;

private:
    std::vector<PMKApplicationRef> knownApplications_;
    std::vector<PMKApplicationRef> visibleButUnknownApplications_;
};
