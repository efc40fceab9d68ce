#include "Ledgerline/UseCases/UpdateSchedule.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataMonitorRepository.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/BookmarkRefresher.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileFingerprints.h"
#include "Monitoring/Services/Updating/UpdateWordCounts.h"

namespace Ledgerline {

using namespace Monitoring;

UpdateSchedule::UpdateSchedule(UnitOfWorkFactory unitsOfWork,
                               std::shared_ptr<HandlesUnmonitorableURL> unmonitorableURLHandler,
                               std::shared_ptr<const FileFingerprints> fingerprints)
    : unitsOfWork_(std::move(unitsOfWork)), unmonitorableURLHandler_(std::move(unmonitorableURLHandler)),
      fingerprints_(std::move(fingerprints)) {}

UpdateSchedule::~UpdateSchedule() = default;

void UpdateSchedule::execute() {
    unitsOfWork_.unitOfWork()->executeNow([handler = unmonitorableURLHandler_,
                                           publisher = unitsOfWork_.eventPublisher(),
                                           vendor = unitsOfWork_.monitorVendor(), waiting = waitingSearches_,
                                           fingerprints = fingerprints_](UnitOfWork& unitOfWork) {
        CoreDataFileStore fileStore(unitOfWork);
        CoreDataMonitorRepository monitorRepository(unitOfWork, vendor);
        BookmarkRefresher bookmarkRefresher(fileStore, *publisher);
        UpdateWordCounts updater(bookmarkRefresher, monitorRepository, *handler, *publisher);
        updater.setFingerprints(fingerprints.get());
        // Those that waited for their search last time come first.
        std::vector<Bookmark> activeBookmarks;
        std::vector<Bookmark> others;
        for (const auto& file : fileStore.allFiles()) {
            if (!file->isPaused()) {
                (waiting->contains(file->fileID()) ? activeBookmarks : others).push_back(file->bookmark());
            }
        }
        activeBookmarks.insert(activeBookmarks.end(), others.begin(), others.end());
        const auto unsearched = updater.updateBookmarks(activeBookmarks);
        waiting->clear();
        waiting->insert(unsearched.begin(), unsearched.end());
    });
}

} // namespace Ledgerline
