#pragma once

#include "Monitoring/File/MonitorRepository.h"
#include "Monitoring/URL/HandlesUnmonitorableURL.h"
#include "Monitoring/URL/RefreshesBookmark.h"

namespace Monitoring {

// The refresh of one readable file: renews a stale bookmark, then lets the file's monitor announce a
// change, or hands the file to the unmonitorable-file handler when it has no monitor.
// Store thread only (built and used inside the refresh's unit of work).
class MONITORING_EXPORT UpdateWordCount {
public:
    UpdateWordCount(RefreshesBookmark& bookmarkRefresher, MonitorRepository& monitorRepository,
                    HandlesUnmonitorableURL& unmonitorableURLHandler);
    virtual ~UpdateWordCount();

    virtual void update(const URLInfo& urlInfo);

private:
    // Not owned: the refresh's unit of work keeps them for as long as this service.
    RefreshesBookmark& bookmarkRefresher_;
    MonitorRepository& monitorRepository_;
    HandlesUnmonitorableURL& unmonitorableURLHandler_;
};

} // namespace Monitoring
