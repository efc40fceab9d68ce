#pragma once

#include "Monitoring/File/FileID.h"

#include <QByteArray>

namespace Monitoring {

// A monitored file's stored bookmark: its identifier and the bytes from which the file is found again.
// Any thread (a value).
class MONITORING_EXPORT Bookmark {
public:
    Bookmark(FileID fileID, QByteArray bookmarkData)
        : fileID_(std::move(fileID)), data_(std::move(bookmarkData)) {}

    const FileID& fileID() const { return fileID_; }
    const QByteArray& data() const { return data_; }
    bool operator==(const Bookmark&) const = default;

private:
    FileID fileID_;
    QByteArray data_;
};

} // namespace Monitoring
