#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/File/FileID.h"

#include <vector>

namespace Ledgerline {

// Pauses monitored files: their records, groups and histories stay, the refresh skips them. Each call is
// one unit of work; a file that is paused already is left as it is. Called on the main thread; returns at
// once.
// Shared: the window's handler and the missing-file handler's answer hold it.
class LEDGERLINE_EXPORT StopMonitor {
public:
    explicit StopMonitor(UnitOfWorkFactory unitsOfWork);
    virtual ~StopMonitor();

    // All files in list order, in one transaction: one that is not stored fails the whole list (reported
    // through the unit of work's default report) and nothing is saved. An empty list does nothing.
    virtual void stopMonitors(const std::vector<Monitoring::FileID>& fileIDs);
    virtual void stopMonitor(const Monitoring::FileID& fileID);
    // The same for files that may have been removed meanwhile (the answer to a question about them): a
    // file that is no longer stored is only logged.
    virtual void stopMonitorsIfStored(const std::vector<Monitoring::FileID>& fileIDs);

private:
    UnitOfWorkFactory unitsOfWork_;
    void stop(std::vector<Monitoring::FileID> fileIDs, bool skipMissing);
};

} // namespace Ledgerline
