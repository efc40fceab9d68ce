#pragma once

#include "Monitoring/Events/DomainEventQueue.h"
#include "Monitoring/File/FileWordCountReader.h"
#include "Monitoring/File/FileWordCountWriter.h"

#include <memory>

namespace Monitoring {

// Stores a file's new word count when it differs from the stored one and queues "Word Count Changed".
// Every count, and every undetermined count that says why the file could not be read, also queues "File
// Readability Checked", so that the window marks unreadable files and unmarks them once they are read.
//
// A file without a stored count gets its first count stored, 0 included, so that an empty draft is listed.
// An undetermined count (an unreadable or half-written document) stores no count, so that no false 0
// enters the history and the history stays.
// Store thread only (built and used inside a unit of work).
class MONITORING_EXPORT StoreChangedWordCount {
public:
    StoreChangedWordCount(FileWordCountWriter& fileWordCountWriter, FileWordCountReader& fileWordCountReader);
    virtual ~StoreChangedWordCount();

    virtual void storeChangedWordCount(const FileWordCountValue& newCount, const FileID& fileID,
                                       DomainEventQueue& domainEventQueue);
    void storeChangedWordCount(std::uint64_t newCount, const FileID& fileID,
                               DomainEventQueue& domainEventQueue) {
        storeChangedWordCount(FileWordCountValue::value(newCount), fileID, domainEventQueue);
    }

private:
    // Not owned: both live in the unit of work's body, as long as this service.
    FileWordCountWriter& writer_;
    FileWordCountReader& reader_;
};

} // namespace Monitoring
