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
    if (!frontmost) {
        return nullptr;
    }
    PMKApplicationRef watched = whitelist_->applications()->applicationWithId(frontmost->applicationId());
    if (!watched) {
        return nullptr;
    }
    // A window class in another case than the watch list's (KWin 5 lowercased it): the words go to the
    // entry on the list, under the id it was saved with.
    return watched->identifier() == frontmost->identifier() ? frontmost : watched;
}

std::shared_ptr<PMKApplications> PMKRunningApplicationBouncer::runningApplications() const {
    return whitelist_->knownApplicationsFrom(*source_->runningApplications());
}
