#pragma once

#include "Monitoring/File/FileID.h"

#include <cstdint>

namespace Monitoring {

// Records a file's new word count.
// Store thread only: implemented over a unit of work's context.
class MONITORING_EXPORT FileWordCountWriter {
public:
    virtual ~FileWordCountWriter() = default;
    virtual void changeFileWordCount(const FileID& fileID, std::uint64_t count) = 0;
};

} // namespace Monitoring
