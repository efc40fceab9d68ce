#pragma once

#include "Monitoring/File/WordCountData.h"

#include <optional>
#include <vector>

namespace Monitoring {

// Reads the files' current stored word counts.
class MONITORING_EXPORT FileWordCountReader {
public:
    virtual ~FileWordCountReader() = default;
    virtual std::vector<WordCountData> allCurrentWordCounts() = 0;
    // None when the file has no stored count.
    virtual std::optional<WordCountData> currentWordCountForID(const FileID& fileID) = 0;
};

} // namespace Monitoring
