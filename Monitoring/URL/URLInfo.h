#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/URL/LocalURL.h"

namespace Monitoring {

// A resolved bookmark: the file's identifier, where the file is now, and whether the bookmark needs
// renewing because the file moved or was replaced by an atomic save.
// Any thread (a value).
class MONITORING_EXPORT URLInfo {
public:
    URLInfo(FileID fileID, LocalURL localURL, bool isStale)
        : fileID_(std::move(fileID)), localURL_(std::move(localURL)), isStale_(isStale) {}

    const FileID& fileID() const { return fileID_; }
    const LocalURL& localURL() const { return localURL_; }
    bool isStale() const { return isStale_; }
    QUrl URL() const { return localURL_.URL(); }

    bool operator==(const URLInfo&) const = default;

private:
    FileID fileID_;
    LocalURL localURL_;
    bool isStale_;
};

} // namespace Monitoring
