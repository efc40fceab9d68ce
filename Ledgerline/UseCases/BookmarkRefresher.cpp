#include "Ledgerline/UseCases/BookmarkRefresher.h"

#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileMonitorMissing.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileStore.h"
#include "Monitoring/URL/Bookmarker.h"

namespace Ledgerline {

using namespace Monitoring;

BookmarkRefresher::BookmarkRefresher(FileStore& fileStore, DomainEventPublisher& eventPublisher)
    : fileStore_(fileStore), eventPublisher_(eventPublisher), bookmarker_(std::make_unique<Bookmarker>()) {}

BookmarkRefresher::~BookmarkRefresher() = default;

void BookmarkRefresher::setBookmarker(std::unique_ptr<Bookmarker> bookmarker) {
    bookmarker_ = std::move(bookmarker);
}

void BookmarkRefresher::refreshStaleBookmarkOfURLInfo(const URLInfo& urlInfo) {
    const auto bookmark = bookmarker_->bookmarkFromURLInfo(urlInfo);
    if (!bookmark) {
        eventPublisher_.publish(FileMonitorMissing(MissingURLInfo(urlInfo.fileID())));
        return;
    }
    if (auto file = fileStore_.fileWithID(urlInfo.fileID())) {
        file->updateBookmark(*bookmark, eventPublisher_);
    }
}

} // namespace Ledgerline
