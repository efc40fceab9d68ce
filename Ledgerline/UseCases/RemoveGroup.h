#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/Group/GroupID.h"

#include <vector>

namespace Ledgerline {

// Deletes the records of groups; their files stay, ungrouped. Called on the main thread; returns at once.
// Shared: the composition root and the window's handler hold it.
class LEDGERLINE_EXPORT RemoveGroup {
public:
    explicit RemoveGroup(UnitOfWorkFactory unitsOfWork);
    virtual ~RemoveGroup();

    // All groups in list order, in one transaction: one that is not stored fails the whole list, which is
    // reported once, and nothing is saved. An empty list does nothing.
    virtual void removeGroups(const std::vector<Monitoring::GroupID>& groupIDs);

private:
    UnitOfWorkFactory unitsOfWork_;
};

} // namespace Ledgerline
