#include "UpdateWordCount.h"

namespace Monitoring {

UpdateWordCount::UpdateWordCount(std::shared_ptr<RefreshesBookmark> bookmarkRefresher,
                                 std::shared_ptr<MonitorRepository> monitorRepository,
                                 std::shared_ptr<HandlesUnmonitorableURL> unmonitorableURLHandler)
    : bookmarkRefresher_(std::move(bookmarkRefresher)), monitorRepository_(std::move(monitorRepository)),
      unmonitorableURLHandler_(std::move(unmonitorableURLHandler)) {}

UpdateWordCount::~UpdateWordCount() = default;

void UpdateWordCount::update(const URLInfo& urlInfo) {
    if (urlInfo.isStale()) {
        bookmarkRefresher_->refreshStaleBookmarkOfURLInfo(urlInfo);
    }
    if (auto monitor = monitorRepository_->monitorForFileWithID(urlInfo.fileID())) {
        monitor->fileChanged();
    } else {
        unmonitorableURLHandler_->handleUnmonitorableURLInfo(urlInfo);
    }
}

} // namespace Monitoring
