#pragma once

#include "Monitoring/File/WordCountData.h"

#include <optional>
#include <vector>

namespace Monitoring {

// Reads the files' current stored word counts.
// Store thread only: implemented over a unit of work's context.
class MONITORING_EXPORT FileWordCountReader {
public:
    virtual ~FileWordCountReader() = default;
    // Both throw the store's error when a count cannot be read: the unit of work then fails and is
    // reported, and nothing is decided on a count that was never read.
    virtual std::vector<WordCountData> allCurrentWordCounts() = 0;
    // None when the file has no stored count.
    virtual std::optional<WordCountData> currentWordCountForID(const FileID& fileID) = 0;
};

} // namespace Monitoring
