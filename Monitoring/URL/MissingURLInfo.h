#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/URL/URLInfo.h"

namespace Monitoring {

// A monitored file whose bookmark no longer leads to it.
// Any thread (a value).
class MONITORING_EXPORT MissingURLInfo {
public:
    explicit MissingURLInfo(FileID fileID) : fileID_(std::move(fileID)) {}
    explicit MissingURLInfo(const URLInfo& urlInfo) : fileID_(urlInfo.fileID()) {}

    const FileID& fileID() const { return fileID_; }
    bool operator==(const MissingURLInfo&) const = default;

private:
    FileID fileID_;
};

} // namespace Monitoring
