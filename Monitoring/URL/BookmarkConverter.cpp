#include "BookmarkConverter.h"

namespace Monitoring {

BookmarkConverter::BookmarkConverter(std::shared_ptr<const URLResolver> urlResolver,
                                     std::shared_ptr<const FileHandleDealer> fileHandleDealer)
    : urlResolver_(std::move(urlResolver)), fileHandleDealer_(std::move(fileHandleDealer)) {}

BookmarkConverter::~BookmarkConverter() = default;

std::shared_ptr<FileHandle> BookmarkConverter::fileHandle(const Bookmark& bookmark) const {
    const auto info = urlResolver_->urlInfoFromBookmark(bookmark);
    if (!info) {
        return nullptr;
    }
    return fileHandleDealer_->fileHandle(FileInfo(info->localURL(), info->fileID()));
}

} // namespace Monitoring
