#pragma once

#include "Monitoring/URL/Bookmark.h"
#include "Monitoring/URL/URLInfo.h"

#include <optional>

namespace Monitoring {

// Makes bookmarks of files and folders that exist.
// Any thread: keeps no state.
class MONITORING_EXPORT Bookmarker {
public:
    Bookmarker() = default;
    virtual ~Bookmarker();

    virtual std::optional<Bookmark> bookmarkFromURLInfo(const URLInfo& urlInfo) const;
    // None when the location has no path or nothing exists there any more.
    virtual std::optional<Bookmark> bookmarkFromURL(const LocalURL& url, const FileID& fileID) const;
};

} // namespace Monitoring
