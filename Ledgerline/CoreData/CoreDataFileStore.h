#pragma once

#include "Ledgerline/CoreData/CoreDataRepository.h"
#include "Monitoring/File/FileStore.h"

namespace Ledgerline {

// The monitored files of the store.
// Store thread only (the unit of work's worker).
class LEDGERLINE_EXPORT CoreDataFileStore : public CoreDataRepository, public Monitoring::FileStore {
public:
    using CoreDataRepository::CoreDataRepository;

    // Throws FileStoreError (fileAlreadyExists) when a file with that identifier is stored; a store that
    // cannot tell fails the transaction with its error instead of adding a second file.
    void addFile(const Monitoring::NewFile& file) override;
    // Throws FileStoreError (fileNotFound). The file's word-count history stays.
    void removeFile(const Monitoring::FileID& fileID) override;
    std::vector<std::shared_ptr<Monitoring::File>> allFiles() override;
    std::shared_ptr<Monitoring::File> fileWithID(const Monitoring::FileID& fileID) override;
};

} // namespace Ledgerline
