#pragma once

#include "Monitoring/URL/Bookmark.h"

namespace Monitoring {

// What a new monitored file is stored with.
// Any thread (a value).
class MONITORING_EXPORT NewFile {
public:
    NewFile(FileID fileID, QString name, QString lastKnownPath, Bookmark bookmark)
        : fileID_(std::move(fileID)), name_(std::move(name)), lastKnownPath_(std::move(lastKnownPath)),
          bookmark_(std::move(bookmark)) {}

    const FileID& fileID() const { return fileID_; }
    const QString& name() const { return name_; }
    const QString& lastKnownPath() const { return lastKnownPath_; }
    const Bookmark& bookmark() const { return bookmark_; }
    bool operator==(const NewFile&) const = default;

private:
    FileID fileID_;
    QString name_;
    QString lastKnownPath_;
    Bookmark bookmark_;
};

} // namespace Monitoring
