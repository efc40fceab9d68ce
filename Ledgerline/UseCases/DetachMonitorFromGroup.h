#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/File/FileID.h"

namespace Ledgerline {

// Takes a monitored file out of its group in one unit of work ("File Monitor Removed From Group"); an
// ungrouped file is left as it is. Called on the main thread; returns at once.
// Shared: the composition root and the window's handler hold it.
class LEDGERLINE_EXPORT DetachMonitorFromGroup {
public:
    explicit DetachMonitorFromGroup(UnitOfWorkFactory unitsOfWork);
    virtual ~DetachMonitorFromGroup();

    virtual void detachFileFromGroup(const Monitoring::FileID& fileID);

private:
    UnitOfWorkFactory unitsOfWork_;
};

} // namespace Ledgerline
