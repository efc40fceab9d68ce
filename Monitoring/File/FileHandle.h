#pragma once

#include "Monitoring/File/FileInfo.h"
#include "Monitoring/File/WordCountStrategy.h"

namespace Monitoring {

// One monitored file bound to the strategy that counts it. Never changes once made.
// Shared: the monitor made for it keeps it, and so may the caller that asked the dealer for it.
// Any thread (never changes once made).
class MONITORING_EXPORT FileHandle {
public:
    FileHandle(FileInfo fileInfo, WordCountStrategy wordCountStrategy);
    virtual ~FileHandle();

    const LocalURL& currentFileURL() const { return fileInfo_.fileURL(); }
    const FileID& fileID() const { return fileInfo_.fileID(); }
    const FileInfo& fileInfo() const { return fileInfo_; }

    // Counts the file now (nothing is cached).
    virtual FileWordCountValue currentWordCountValue() const;
    // The same, with an undetermined count shown as 0.
    std::uint64_t currentWordCount() const { return currentWordCountValue().displayValue(); }

private:
    FileInfo fileInfo_;
    WordCountStrategy wordCountOfFileAtURL_;
};

} // namespace Monitoring
