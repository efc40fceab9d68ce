#include "Ledgerline/UseCases/UpdateSchedule.h"

#include "Ledgerline/CoreData/CoreDataFileStore.h"
#include "Ledgerline/CoreData/CoreDataMonitorRepository.h"
#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/UseCases/BookmarkRefresher.h"
#include "Monitoring/Entities/ManagedObjectContext.h"
#include "Monitoring/Entities/StoreConnection.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/FileFingerprints.h"
#include "Monitoring/Services/Updating/UnchangedFileFilter.h"
#include "Monitoring/Services/Updating/UpdateWordCounts.h"
#include "Monitoring/URL/URLResolver.h"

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
    // The files that are not paused, in the store's order, ready for the first look of a refresh.
    UnchangedFileFilter filter;
    // Tells the filter the trash, as the full pass's resolver does.
    std::unique_ptr<URLResolver> resolver;

    // Whether the rows read last are the rows the store holds now. Throws the store's error.
    bool areCurrent(const StoreConnection& connection) const {
        return stamp == connection.changeStamp(CoreDataFile::entityDescription().table);
    }

    // Reads the files again only when their table changed since the last reading: an idle minute with
    // many documents reads no row. Answers whether it read them.
    bool update(UnitOfWork& unitOfWork, CoreDataFileStore& fileStore) {
        const auto now = unitOfWork.managedObjectContext()->connection()->changeStamp(
            CoreDataFile::entityDescription().table);
        if (stamp == now) {
            return false;
        }
        std::vector<Bookmark> bookmarks;
        const auto files = fileStore.allFiles();
        for (const auto& file : files) {
            if (!file->isPaused()) {
                bookmarks.push_back(file->bookmark());
            }
        }
        if (!resolver) {
            resolver = std::make_unique<URLResolver>();
        }
        filter.setFiles(bookmarks, *resolver);
        // A fetch that failed (reported by the store) answers no file: it is tried again next time.
        stamp = files.empty() ? std::nullopt : std::optional(now);
        return true;
    }
};

void UpdateSchedule::execute() {
    // On the store thread. The first look runs outside a transaction: an idle minute reads the store's
    // stamp once, looks at each file once, and neither begins a transaction nor posts to the main thread.
    unitsOfWork_.root()->perform([unitsOfWork = unitsOfWork_, handler = unmonitorableURLHandler_,
                                  waiting = waitingSearches_, fingerprints = fingerprints_,
                                  files = monitoredFiles_] {
        const std::vector<Bookmark>* looked = nullptr;
        try {
            if (files->areCurrent(*unitsOfWork.root()->persistentStore())) {
                looked = &files->filter.filesToRefresh(fingerprints.get());
                if (looked->empty()) {
                    waiting->clear();
                    return;
                }
            }
        } catch (const std::exception&) {
            // The store could not be read: the transaction meets the failure again and reports it.
        }
        unitsOfWork.unitOfWork()->executeHere([&](UnitOfWork& unitOfWork) {
            CoreDataFileStore fileStore(unitOfWork);
            if (files->update(unitOfWork, fileStore) || looked == nullptr) {
                looked = &files->filter.filesToRefresh(fingerprints.get());
            }
            // Those that waited for their search last time come first.
            std::vector<Bookmark> activeBookmarks;
            std::vector<Bookmark> others;
            for (const auto& bookmark : *looked) {
                (waiting->contains(bookmark.fileID()) ? activeBookmarks : others).push_back(bookmark);
            }
            activeBookmarks.insert(activeBookmarks.end(), others.begin(), others.end());
            CoreDataMonitorRepository monitorRepository(unitOfWork, unitsOfWork.monitorVendor());
            BookmarkRefresher bookmarkRefresher(fileStore, *unitsOfWork.eventPublisher());
            UpdateWordCounts updater(bookmarkRefresher, monitorRepository, *handler,
                                     *unitsOfWork.eventPublisher());
            updater.setFingerprints(fingerprints.get());
            const auto unsearched = updater.updateBookmarks(activeBookmarks);
            waiting->clear();
            waiting->insert(unsearched.begin(), unsearched.end());
        });
    });
}

} // namespace Ledgerline
