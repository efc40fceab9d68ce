#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/File/FileWordCount.h"

namespace Monitoring {

// A file's current stored word count.
// Any thread (a value).
class MONITORING_EXPORT WordCountData {
public:
    WordCountData(FileID fileID, FileWordCount wordCount)
        : fileID_(std::move(fileID)), wordCount_(wordCount) {}

    const FileID& fileID() const { return fileID_; }
    const FileWordCount& wordCount() const { return wordCount_; }
    std::uint64_t displayWordCount() const { return wordCount_.displayWordCount(); }
    bool operator==(const WordCountData&) const = default;

private:
    FileID fileID_;
    FileWordCount wordCount_;
};

} // namespace Monitoring
