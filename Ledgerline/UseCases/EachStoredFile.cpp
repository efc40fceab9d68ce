#include "Ledgerline/UseCases/EachStoredFile.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Monitoring/File/File.h"

#include <spdlog/spdlog.h>

namespace Ledgerline {

using namespace Monitoring;

void actOnEachStoredFile(const UnitOfWorkFactory& unitsOfWork, std::vector<FileID> fileIDs, bool skipMissing,
                         const char* whenGone, EachStoredFileAction act, UnitOfWork::ErrorCallback onError) {
    if (fileIDs.empty()) {
        return;
    }
    DomainEventQueue queue;
    auto unit = unitsOfWork.unitOfWork();
    unit->when([fileIDs = std::move(fileIDs), skipMissing, whenGone, act = std::move(act),
                queue](UnitOfWork& unitOfWork) mutable {
        CoreDataFileStore fileStore(unitOfWork);
        for (const auto& fileID : fileIDs) {
            auto file = fileStore.fileWithID(fileID);
            if (!file && skipMissing) {
                spdlog::info("File {} is no longer stored and was not {}", fileID.identifier().toStdString(),
                             whenGone);
                continue;
            }
            act(fileStore, fileID, file, queue);
        }
    });
    if (onError) {
        unit->onError(std::move(onError));
    }
    unit->finallyPublishing(queue).execute();
}

} // namespace Ledgerline
