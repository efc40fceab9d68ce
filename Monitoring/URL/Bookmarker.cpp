#include "Bookmarker.h"

#include "Monitoring/URL/BookmarkData.h"

namespace Monitoring {

Bookmarker::~Bookmarker() = default;

std::optional<Bookmark> Bookmarker::bookmarkFromURLInfo(const URLInfo& urlInfo) const {
    return bookmarkFromURL(urlInfo.localURL(), urlInfo.fileID());
}

std::optional<Bookmark> Bookmarker::bookmarkFromURL(const LocalURL& url, const FileID& fileID) const {
    const auto path = url.path();
    if (!path) {
        return std::nullopt;
    }
    // The bookmark names what is at the path now, which after an atomic save is the new file.
    const auto identity = FileIdentity::ofPath(*path);
    if (!identity) {
        return std::nullopt;
    }
    return Bookmark(fileID, BookmarkData::encode(FileReference{*path, *identity}));
}

} // namespace Monitoring
