#include "Penmark/Shell/FileRecording/WatchpanelFileRefresh.h"

#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Shared/Dispatch/Executor.h"
#include "Watchpanel/Watchpanel.h"

namespace {

// Calls `then` on the main thread once the store thread has run the work queued so far. A task, not a unit
// of work: waiting begins no transaction, so an idle minute reads the store once and writes nothing.
void afterQueuedWork(std::function<void()> then) {
    const auto units = Ledgerline::ServiceLocator::sharedInstance()->unitOfWorkFactory();
    units.root()->perform([mainQueue = units.mainQueue(), then = std::move(then)]() mutable {
        mainQueue->post(std::move(then));
    });
}

} // namespace

DailyFileRecording::Refresh watchpanelFileRefresh() {
    return [](std::function<void()> finished) {
        if (!Watchpanel::hasDocumentStore()) {
            // File monitoring is off for this run: nothing to refresh.
            finished();
            return;
        }
        Watchpanel::saveWordCountsForChangedFiles();
        // The first wait ends after the refresh announced the changed documents; their counts are queued
        // then, and the second wait ends after them.
        afterQueuedWork([finished = std::move(finished)]() mutable { afterQueuedWork(std::move(finished)); });
    };
}
