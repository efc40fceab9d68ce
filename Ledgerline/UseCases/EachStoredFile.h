#pragma once

#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Monitoring/Events/DomainEventQueue.h"
#include "Monitoring/File/FileID.h"

#include <functional>
#include <memory>
#include <vector>

namespace Monitoring {
class File;
}

namespace Ledgerline {

class CoreDataFileStore;

// What the use cases that act on a list of files do alike: one unit of work that looks up each file in
// list order and hands it to `act` with the store and the queue the unit publishes at its end. A file no
// longer stored is logged (`whenGone` names what could not be done) and passed over when `skipMissing`,
// else handed over as null, for `act` to fail the whole list. An empty list does nothing.
// Main thread only (the unit of work runs on the store thread).
using EachStoredFileAction =
    std::function<void(CoreDataFileStore& fileStore, const Monitoring::FileID& fileID,
                       const std::shared_ptr<Monitoring::File>& file, Monitoring::DomainEventQueue& queue)>;
void actOnEachStoredFile(const UnitOfWorkFactory& unitsOfWork, std::vector<Monitoring::FileID> fileIDs,
                         bool skipMissing, const char* whenGone, EachStoredFileAction act,
                         UnitOfWork::ErrorCallback onError = {});

} // namespace Ledgerline
