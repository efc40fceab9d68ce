#include "Penmark/Shell/FileRecording/WatchpanelFileRefresh.h"

#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Watchpanel/Watchpanel.h"

namespace {

// Calls `then` on the main thread once the units of work queued so far have ended.
void afterQueuedWork(std::function<void()> then) {
    Ledgerline::unitOfWork()->finally(std::move(then)).executeNow([](Ledgerline::UnitOfWork&) {});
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
