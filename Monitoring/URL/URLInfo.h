#pragma once

#include "Monitoring/File/FileFingerprint.h"
#include "Monitoring/File/FileID.h"
#include "Monitoring/URL/LocalURL.h"

namespace Monitoring {

// A resolved bookmark: the file's identifier, where the file is now, and whether the bookmark needs
// renewing because the file moved or was replaced by an atomic save. A file found at its recorded path
// also carries the fingerprint the file system gave when it was looked at there, so that the refresh
// need not look again to tell whether it changed.
// Any thread (a value).
class MONITORING_EXPORT URLInfo {
public:
    URLInfo(FileID fileID, LocalURL localURL, bool isStale,
            std::optional<FileFingerprint> fingerprint = std::nullopt)
        : fileID_(std::move(fileID)), localURL_(std::move(localURL)), isStale_(isStale),
          fingerprint_(std::move(fingerprint)) {}

    const FileID& fileID() const { return fileID_; }
    const LocalURL& localURL() const { return localURL_; }
    bool isStale() const { return isStale_; }
    QUrl URL() const { return localURL_.URL(); }
    // None when the file was found by a search, or the file system left out part of the fingerprint.
    const std::optional<FileFingerprint>& fingerprint() const { return fingerprint_; }

    bool operator==(const URLInfo&) const = default;

private:
    FileID fileID_;
    LocalURL localURL_;
    bool isStale_;
    std::optional<FileFingerprint> fingerprint_;
};

} // namespace Monitoring
