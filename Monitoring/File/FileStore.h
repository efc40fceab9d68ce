#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/File/NewFile.h"

#include <memory>
#include <vector>

namespace Monitoring {

class File;

// The stored files.
// Store thread only: implemented over a unit of work's context.
class MONITORING_EXPORT FileStore {
public:
    virtual ~FileStore() = default;
    // Both throw FileStoreError.
    virtual void addFile(const NewFile& file) = 0;
    virtual void removeFile(const FileID& fileID) = 0;
    virtual std::vector<std::shared_ptr<File>> allFiles() = 0;
    virtual std::shared_ptr<File> fileWithID(const FileID& fileID) = 0;
};

} // namespace Monitoring
