#include "Ledgerline/CoreData/CoreDataFileStore.h"

#include "Monitoring/File/File.h"
#include "Monitoring/File/FileStoreError.h"

namespace Ledgerline {

using namespace Monitoring;

void CoreDataFileStore::addFile(const NewFile& file) {
    if (context()->count(CoreDataFile::fetchRequestForFileID(file.fileID()).fetchRequest()) > 0) {
        throw FileStoreError(FileStoreError::Code::fileAlreadyExists);
    }
    CoreDataFile::insert(file, *context());
}

void CoreDataFileStore::removeFile(const FileID& fileID) {
    auto file = fileWithID(fileID);
    if (!file) {
        throw FileStoreError(FileStoreError::Code::fileNotFound);
    }
    context()->deleteObject(*file);
}

std::vector<std::shared_ptr<File>> CoreDataFileStore::allFiles() {
    return CoreDataFile::fetchRequest().allResults(*context(), reportingFetchErrors());
}

std::shared_ptr<File> CoreDataFileStore::fileWithID(const FileID& fileID) {
    return CoreDataFile::fetchRequestForFileID(fileID).firstResult(*context(), reportingFetchErrors());
}

} // namespace Ledgerline
