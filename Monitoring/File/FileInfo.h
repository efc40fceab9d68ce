#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/URL/LocalURL.h"

namespace Monitoring {

// A monitored file's identifier with its current location.
// Any thread (a value).
class MONITORING_EXPORT FileInfo {
public:
    FileInfo(LocalURL url, FileID fileID) : fileURL_(std::move(url)), fileID_(std::move(fileID)) {}

    const LocalURL& fileURL() const { return fileURL_; }
    const FileID& fileID() const { return fileID_; }
    bool operator==(const FileInfo&) const = default;

private:
    LocalURL fileURL_;
    FileID fileID_;
};

} // namespace Monitoring
