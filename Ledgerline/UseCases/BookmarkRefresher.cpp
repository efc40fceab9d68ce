#include "Ledgerline/UseCases/BookmarkRefresher.h"

#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileMonitorMissing.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileStore.h"
#include "Monitoring/URL/Bookmarker.h"

namespace Ledgerline {

using namespace Monitoring;

BookmarkRefresher::BookmarkRefresher(std::shared_ptr<FileStore> fileStore)
    : fileStore_(std::move(fileStore)) {}

BookmarkRefresher::~BookmarkRefresher() = default;

std::shared_ptr<Bookmarker> BookmarkRefresher::bookmarker() {
    if (!bookmarker_) {
        bookmarker_ = std::make_shared<Bookmarker>();
    }
    return bookmarker_;
}

void BookmarkRefresher::setBookmarker(std::shared_ptr<Bookmarker> bookmarker) {
    bookmarker_ = std::move(bookmarker);
}

void BookmarkRefresher::refreshStaleBookmarkOfURLInfo(const URLInfo& urlInfo) {
    const auto bookmark = bookmarker()->bookmarkFromURLInfo(urlInfo);
    if (!bookmark) {
        DomainEventPublisher::sharedInstance()->publish(FileMonitorMissing(MissingURLInfo(urlInfo.fileID())));
        return;
    }
    if (auto file = fileStore_->fileWithID(urlInfo.fileID())) {
        file->updateBookmark(*bookmark);
    }
}

} // namespace Ledgerline
