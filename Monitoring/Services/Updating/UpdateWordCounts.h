#pragma once

#include "Monitoring/Services/Updating/UpdateWordCount.h"
#include "Monitoring/URL/SecurityScopedAccess.h"
#include "Monitoring/URL/URLResolver.h"

#include <memory>
#include <vector>

namespace Monitoring {

// The refresh pass over the bookmarks of the monitored files. Publishes at once, in this order: "File
// Monitor Missing" for every file that was not found; then, file by file, "Accessing URL Failed" for a
// file that may not be read (with its path, or the path its bookmark recorded when it has none now),
// "File Monitor Missing" for a file that vanished since it was found, and through the monitors "File
// Contents Changed" for each readable file. Throws nothing.
// Store thread only (built and used inside the refresh's unit of work).
class MONITORING_EXPORT UpdateWordCounts {
public:
    UpdateWordCounts(std::shared_ptr<RefreshesBookmark> bookmarkRefresher,
                     std::shared_ptr<MonitorRepository> monitorRepository,
                     std::shared_ptr<HandlesUnmonitorableURL> unmonitorableURLHandler);
    virtual ~UpdateWordCounts();

    // Made on first use when not set.
    std::shared_ptr<URLResolver> urlResolver();
    void setURLResolver(std::shared_ptr<URLResolver> urlResolver);
    std::shared_ptr<UpdateWordCount> wordCountUpdater();
    void setWordCountUpdater(std::shared_ptr<UpdateWordCount> wordCountUpdater);
    std::shared_ptr<SecurityScopedAccess> securityScopedAccess();
    void setSecurityScopedAccess(std::shared_ptr<SecurityScopedAccess> access);

    virtual void updateBookmarks(const std::vector<Bookmark>& bookmarks);

private:
    std::shared_ptr<RefreshesBookmark> bookmarkRefresher_;
    std::shared_ptr<MonitorRepository> monitorRepository_;
    std::shared_ptr<HandlesUnmonitorableURL> unmonitorableURLHandler_;
    std::shared_ptr<URLResolver> urlResolver_;
    std::shared_ptr<UpdateWordCount> wordCountUpdater_;
    std::shared_ptr<SecurityScopedAccess> securityScopedAccess_;
};

} // namespace Monitoring
