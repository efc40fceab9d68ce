#include "UpdateWordCount.h"

namespace Monitoring {

UpdateWordCount::UpdateWordCount(RefreshesBookmark& bookmarkRefresher, MonitorRepository& monitorRepository,
                                 HandlesUnmonitorableURL& unmonitorableURLHandler)
    : bookmarkRefresher_(bookmarkRefresher), monitorRepository_(monitorRepository),
      unmonitorableURLHandler_(unmonitorableURLHandler) {}

UpdateWordCount::~UpdateWordCount() = default;

void UpdateWordCount::update(const URLInfo& urlInfo) {
    if (urlInfo.isStale()) {
        bookmarkRefresher_.refreshStaleBookmarkOfURLInfo(urlInfo);
    }
    if (auto monitor = monitorRepository_.monitorForFileWithID(urlInfo.fileID())) {
        monitor->fileChanged();
    } else {
        unmonitorableURLHandler_.handleUnmonitorableURLInfo(urlInfo);
    }
}

} // namespace Monitoring
