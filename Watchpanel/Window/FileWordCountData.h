#pragma once

#include "Monitoring/File/FileID.h"

#include <QString>
#include <cstdint>

namespace Watchpanel {

// One monitored file as the window shows it: its stored name, current word count (and whether it was
// ever counted: a file never counted has no count, not 0), full path, and whether it is archived (its
// data kept after it went missing; no longer counted). Any thread (a value).
struct FileWordCountData {
    FileWordCountData() = default;
    FileWordCountData(Monitoring::FileID fileID_, QString fileName_, std::uint64_t wordCount_,
                      QString path_ = {}, bool archived_ = false, bool counted_ = true)
        : fileID(std::move(fileID_)), fileName(std::move(fileName_)), wordCount(wordCount_),
          path(std::move(path_)), archived(archived_), counted(counted_) {}

    Monitoring::FileID fileID;
    QString fileName;
    std::uint64_t wordCount = 0;
    QString path;
    bool archived = false;
    bool counted = true;

    bool operator==(const FileWordCountData&) const = default;
};

} // namespace Watchpanel
