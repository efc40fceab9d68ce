#pragma once

#include "Monitoring/File/MonitorRepository.h"
#include "Monitoring/URL/HandlesUnmonitorableURL.h"
#include "Monitoring/URL/RefreshesBookmark.h"

#include <memory>

namespace Monitoring {

// The refresh of one readable file: renews a stale bookmark, then lets the file's monitor announce a
// change, or hands the file to the unmonitorable-file handler when it has no monitor.
// Store thread only (built and used inside the refresh's unit of work).
class MONITORING_EXPORT UpdateWordCount {
public:
    UpdateWordCount(std::shared_ptr<RefreshesBookmark> bookmarkRefresher,
                    std::shared_ptr<MonitorRepository> monitorRepository,
                    std::shared_ptr<HandlesUnmonitorableURL> unmonitorableURLHandler);
    virtual ~UpdateWordCount();

    virtual void update(const URLInfo& urlInfo);

private:
    std::shared_ptr<RefreshesBookmark> bookmarkRefresher_;
    std::shared_ptr<MonitorRepository> monitorRepository_;
    std::shared_ptr<HandlesUnmonitorableURL> unmonitorableURLHandler_;
};

} // namespace Monitoring
