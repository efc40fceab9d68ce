#pragma once

#include "Monitoring/File/FileHandleDealer.h"
#include "Monitoring/URL/URLResolver.h"

#include <memory>

namespace Monitoring {

// From a stored bookmark to the handle that counts the file; none when the bookmark does not resolve or
// the file cannot be monitored.
// Shared: the refresh and the plain-text use case hold it, and their units of work on the store thread.
// Any thread: keeps only collaborators that never change.
class MONITORING_EXPORT BookmarkConverter {
public:
    BookmarkConverter(std::shared_ptr<const URLResolver> urlResolver,
                      std::shared_ptr<const FileHandleDealer> fileHandleDealer);
    virtual ~BookmarkConverter();

    virtual std::shared_ptr<FileHandle> fileHandle(const Bookmark& bookmark) const;

private:
    std::shared_ptr<const URLResolver> urlResolver_;
    std::shared_ptr<const FileHandleDealer> fileHandleDealer_;
};

} // namespace Monitoring
