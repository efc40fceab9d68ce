#pragma once

#include "Penmark/Engine/Applications/PMKApplication.h"
#include "Penmark/Engine/Icons/PMKApplicationIcons.h"

#include <functional>
#include <memory>
#include <vector>

// A mutable set of applications; membership follows application equality (the identifier), so an
// application whose identifier is present is not added again. Members keep the order they were added in.
// Shared: the watch list hands out its own set, and the application cache keeps the set it hands out.
// Main thread only.
class PMKApplications {
public:
    PMKApplications() = default;
    static std::shared_ptr<PMKApplications> applications() { return std::make_shared<PMKApplications>(); }
    static std::shared_ptr<PMKApplications>
    applicationsWithSet(const std::vector<PMKApplicationRef>& applications);

    void addApplication(const PMKApplicationRef& application);
    void removeApplication(const PMKApplicationId& applicationId);
    bool contains(const PMKApplicationId& applicationId) const;
    PMKApplicationRef applicationWithId(const PMKApplicationId& applicationId) const;
    std::size_t count() const { return applications_.size(); }
    std::vector<PMKApplicationRef> toSet() const { return applications_; }
    void
    enumerateObjectsUsingBlock(const std::function<void(const PMKApplicationRef&, bool& stop)>& block) const;
    // The members' icons.
    PMKApplicationIcons icons() const;

    auto begin() const { return applications_.begin(); }
    auto end() const { return applications_.end(); }

private:
    std::vector<PMKApplicationRef> applications_;
};
