#pragma once

#include "Monitoring/File/FileID.h"

#include <QString>
#include <cstdint>

namespace Monitoring {

// Records a file's new word count, and whether the file could be read at its last count.
// Store thread only: implemented over a unit of work's context.
class MONITORING_EXPORT FileWordCountWriter {
public:
    virtual ~FileWordCountWriter() = default;
    virtual void changeFileWordCount(const FileID& fileID, std::uint64_t count) = 0;
    // Keeps the mark of a file that could not be read, with its reason and the detail for the log, until
    // it is read again; a writer that keeps no marks does nothing.
    virtual void markUnreadable(const FileID& fileID, const QString& reason, const QString& detail) {
        static_cast<void>(fileID);
        static_cast<void>(reason);
        static_cast<void>(detail);
    }
    virtual void clearUnreadableMark(const FileID& fileID) { static_cast<void>(fileID); }
};

} // namespace Monitoring
