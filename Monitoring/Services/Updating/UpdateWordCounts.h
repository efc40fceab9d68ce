#pragma once

#include "Monitoring/Services/Updating/UpdateWordCount.h"
#include "Monitoring/URL/SecurityScopedAccess.h"
#include "Monitoring/URL/URLResolver.h"

#include <memory>
#include <vector>

namespace Monitoring {

class DomainEventPublisher;
class FileFingerprints;

// The refresh pass over the bookmarks of the monitored files. Publishes at once, in this order: "File
// Monitor Missing" for every file that was not found; then, file by file, "Accessing URL Failed" for a
// file that may not be read (with its path, or the path its bookmark recorded when it has none now),
// "File Monitor Missing" for a file that vanished since it was found, and through the monitors "File
// Contents Changed" for each readable file, except those the fingerprints, when given, know unchanged since
// they were counted (a file whose bookmark was stale is always announced). Throws nothing.
// Store thread only (built and used inside the refresh's unit of work).
class MONITORING_EXPORT UpdateWordCounts {
public:
    // Publishes through the publisher; resolves with a new URLResolver, refreshes each file with a new
    // UpdateWordCount over the three collaborators and checks access with a new SecurityScopedAccess, each
    // replaceable by its setter.
    UpdateWordCounts(RefreshesBookmark& bookmarkRefresher, MonitorRepository& monitorRepository,
                     HandlesUnmonitorableURL& unmonitorableURLHandler, DomainEventPublisher& eventPublisher);
    virtual ~UpdateWordCounts();

    URLResolver& urlResolver() { return *urlResolver_; }
    void setURLResolver(std::unique_ptr<URLResolver> urlResolver);
    UpdateWordCount& wordCountUpdater() { return *wordCountUpdater_; }
    void setSecurityScopedAccess(std::unique_ptr<SecurityScopedAccess> access);
    // Not owned; nullptr (the default) announces every readable file.
    void setFingerprints(const FileFingerprints* fingerprints) { fingerprints_ = fingerprints; }

    // Answers the files whose search for a new place waits for a later pass (URLResolver::Resolution),
    // for which nothing was published.
    virtual std::vector<FileID> updateBookmarks(const std::vector<Bookmark>& bookmarks);

private:
    // Not owned: the publisher is the program's, which outlives every refresh.
    DomainEventPublisher& eventPublisher_;
    std::unique_ptr<URLResolver> urlResolver_;
    std::unique_ptr<UpdateWordCount> wordCountUpdater_;
    std::unique_ptr<SecurityScopedAccess> securityScopedAccess_;
    const FileFingerprints* fingerprints_ = nullptr;
};

} // namespace Monitoring
