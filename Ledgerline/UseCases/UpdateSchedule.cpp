#include "Ledgerline/UseCases/UpdateSchedule.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataMonitorRepository.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/BookmarkRefresher.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/File/File.h"
#include "Monitoring/Services/Updating/UpdateWordCounts.h"

namespace Ledgerline {

using namespace Monitoring;

UpdateSchedule::UpdateSchedule(std::shared_ptr<HandlesUnmonitorableURL> unmonitorableURLHandler)
    : unmonitorableURLHandler_(std::move(unmonitorableURLHandler)) {}

UpdateSchedule::~UpdateSchedule() = default;

void UpdateSchedule::execute() {
    unitOfWork()->executeNow([handler = unmonitorableURLHandler_](UnitOfWork& unitOfWork) {
        auto fileStore = std::make_shared<CoreDataFileStore>(unitOfWork);
        auto monitorRepository = std::make_shared<CoreDataMonitorRepository>(unitOfWork);
        UpdateWordCounts updater(std::make_shared<BookmarkRefresher>(fileStore), monitorRepository, handler);
        std::vector<Bookmark> activeBookmarks;
        for (const auto& file : fileStore->allFiles()) {
            if (!file->isPaused()) {
                activeBookmarks.push_back(file->bookmark());
            }
        }
        updater.updateBookmarks(activeBookmarks);
    });
}

} // namespace Ledgerline
