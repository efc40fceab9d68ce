#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/File/FileID.h"
#include "Monitoring/Group/GroupID.h"

namespace Ledgerline {

// Moves a monitored file into a group in one unit of work: it leaves its present group ("File Monitor
// Removed From Group") and joins the new one ("File Monitor Moved To Group"); nothing happens when it is
// in that group already. A file or group that is not stored is reported and changes nothing. Called on
// the main thread; returns at once.
// Shared: the window's handlers, the additions and the moval service use the one instance.
class LEDGERLINE_EXPORT MoveMonitorToGroup {
public:
    explicit MoveMonitorToGroup(UnitOfWorkFactory unitsOfWork);
    virtual ~MoveMonitorToGroup();

    virtual void moveFileWithID(const Monitoring::FileID& fileID, const Monitoring::GroupID& groupID);

private:
    UnitOfWorkFactory unitsOfWork_;
};

} // namespace Ledgerline
