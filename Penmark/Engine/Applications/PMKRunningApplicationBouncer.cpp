#include "Penmark/Engine/Applications/PMKRunningApplicationBouncer.h"

PMKRunningApplicationBouncer::PMKRunningApplicationBouncer(
    std::shared_ptr<PMKKnowsRunningApplications> source, std::shared_ptr<PMKApplicationWhitelist> whitelist)
    : source_(std::move(source)), whitelist_(std::move(whitelist)) {}

std::unique_ptr<PMKRunningApplicationBouncer> PMKRunningApplicationBouncer::runningApplicationBouncerWrapping(
    std::shared_ptr<PMKKnowsRunningApplications> source, std::shared_ptr<PMKApplicationWhitelist> whitelist) {
    return std::make_unique<PMKRunningApplicationBouncer>(std::move(source), std::move(whitelist));
}

PMKApplicationRef PMKRunningApplicationBouncer::frontmostApplication() const {
    PMKApplicationRef frontmost = source_->frontmostApplication();
    if (!frontmost || !whitelist_->knows(frontmost->applicationId())) {
        return nullptr;
    }
    return frontmost;
}

std::shared_ptr<PMKApplications> PMKRunningApplicationBouncer::runningApplications() const {
    return whitelist_->knownApplicationsFrom(*source_->runningApplications());
}
