#include "Ledgerline/UseCases/UpdateSchedule.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataMonitorRepository.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/BookmarkRefresher.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Entities/StoreConnection.h"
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
      fingerprints_(std::move(fingerprints)), monitoredFiles_(std::make_shared<MonitoredFiles>()) {}

UpdateSchedule::~UpdateSchedule() = default;

struct UpdateSchedule::MonitoredFiles {
    // The store's stamp of the files' table when they were read; none before the first reading.
    std::optional<StoreConnection::ChangeStamp> stamp;
    // The bookmarks of the files that are not paused, in the store's order.
    std::vector<Bookmark> bookmarks;

    // Reads the files again only when their table changed since the last reading: an idle minute with
    // many documents reads no row.
    const std::vector<Bookmark>& current(UnitOfWork& unitOfWork, CoreDataFileStore& fileStore) {
        const auto now = unitOfWork.managedObjectContext()->connection()->changeStamp(
            CoreDataFile::entityDescription().table);
        if (stamp == now) {
            return bookmarks;
        }
        bookmarks.clear();
        const auto files = fileStore.allFiles();
        for (const auto& file : files) {
            if (!file->isPaused()) {
                bookmarks.push_back(file->bookmark());
            }
        }
        // A fetch that failed (reported by the store) answers no file: it is tried again next time.
        stamp = files.empty() ? std::nullopt : std::optional(now);
        return bookmarks;
    }
};

void UpdateSchedule::execute() {
    unitsOfWork_.unitOfWork()->executeNow(
        [handler = unmonitorableURLHandler_, publisher = unitsOfWork_.eventPublisher(),
         vendor = unitsOfWork_.monitorVendor(), waiting = waitingSearches_, fingerprints = fingerprints_,
         files = monitoredFiles_](UnitOfWork& unitOfWork) {
            CoreDataFileStore fileStore(unitOfWork);
            CoreDataMonitorRepository monitorRepository(unitOfWork, vendor);
            BookmarkRefresher bookmarkRefresher(fileStore, *publisher);
            UpdateWordCounts updater(bookmarkRefresher, monitorRepository, *handler, *publisher);
            updater.setFingerprints(fingerprints.get());
            // Those that waited for their search last time come first.
            std::vector<Bookmark> activeBookmarks;
            std::vector<Bookmark> others;
            for (const auto& bookmark : files->current(unitOfWork, fileStore)) {
                (waiting->contains(bookmark.fileID()) ? activeBookmarks : others).push_back(bookmark);
            }
            activeBookmarks.insert(activeBookmarks.end(), others.begin(), others.end());
            const auto unsearched = updater.updateBookmarks(activeBookmarks);
            waiting->clear();
            waiting->insert(unsearched.begin(), unsearched.end());
        });
}

} // namespace Ledgerline
