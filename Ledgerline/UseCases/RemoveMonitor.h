#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/File/FileID.h"

#include <vector>

namespace Ledgerline {

// Deletes the records of monitored files; their dated word counts stay in the store. Each call is one unit
// of work whose failure is reported once. Called on the main thread; returns at once.
// Shared: the window's handler and the missing-file handler's answer hold it.
class LEDGERLINE_EXPORT RemoveMonitor {
public:
    explicit RemoveMonitor(UnitOfWorkFactory unitsOfWork);
    virtual ~RemoveMonitor();

    // All files in list order, in one transaction: one that is not stored fails the whole list and nothing
    // is saved. An empty list does nothing.
    virtual void removeMonitors(const std::vector<Monitoring::FileID>& fileIDs);
    virtual void removeMonitor(const Monitoring::FileID& fileID);
    // The same for files that may have been removed meanwhile (the answer to a question about them): a
    // file that is no longer stored is only logged.
    virtual void removeMonitorsIfStored(const std::vector<Monitoring::FileID>& fileIDs);

private:
    UnitOfWorkFactory unitsOfWork_;
    void remove(std::vector<Monitoring::FileID> fileIDs, bool skipMissing, const QString& message,
                const QString& function);
};

} // namespace Ledgerline
