#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/File/FileID.h"

#include <memory>
#include <unordered_set>

namespace Monitoring {
class FileFingerprints;
class HandlesUnmonitorableURL;
} // namespace Monitoring

namespace Ledgerline {

// The batch half of the word-count refresh. In one unit of work it resolves the bookmarks of every
// monitored file that is not paused, renews stale bookmarks and announces each readable file as changed
// ("File Contents Changed"); missing and unreadable files are announced as such. The search for moved
// files has a time budget per refresh (URLResolver): files whose search waited are searched first at the
// next refresh, so that every missing file is decided after a few refreshes. With fingerprints, a file
// unchanged since its count was stored (RefreshFileWordCount remembers them) is not announced: it is not
// read again and its last count stands. The monitored files are read from the store only when their table
// changed since the last refresh. Before the unit of work, a first look outside any transaction
// (UnchangedFileFilter) stats each file once; when every file is unchanged there is nothing to store and
// the refresh ends there, without a transaction and without posting to the main queue.
// Shared: the refresh and whoever made it hold it.
// Main thread only; the first look and the body of its unit of work run on the store thread.
class LEDGERLINE_EXPORT UpdateSchedule {
public:
    // Without fingerprints every readable file is announced at every refresh.
    UpdateSchedule(UnitOfWorkFactory unitsOfWork,
                   std::shared_ptr<Monitoring::HandlesUnmonitorableURL> unmonitorableURLHandler,
                   std::shared_ptr<const Monitoring::FileFingerprints> fingerprints = nullptr);
    virtual ~UpdateSchedule();

    // Starts the unit of work and returns at once; failures go to the unit of work's default report.
    virtual void execute();

private:
    UnitOfWorkFactory unitsOfWork_;
    // Shared with the units of work, whose bodies may still run on the store thread after this is gone.
    std::shared_ptr<Monitoring::HandlesUnmonitorableURL> unmonitorableURLHandler_;
    // Shared with the counting that fills them, and with the units of work.
    std::shared_ptr<const Monitoring::FileFingerprints> fingerprints_;
    // The files whose search waited at the last refresh. Read and written only by the units' bodies,
    // which run one after the other on the store thread.
    std::shared_ptr<std::unordered_set<Monitoring::FileID>> waitingSearches_ =
        std::make_shared<std::unordered_set<Monitoring::FileID>>();
    // The files as the last refresh read them. Used the same way.
    struct MonitoredFiles;
    std::shared_ptr<MonitoredFiles> monitoredFiles_;
};

} // namespace Ledgerline
