#pragma once

#include "Ledgerline/CoreData/CoreDataRepository.h"
#include "Monitoring/Group/GroupRepository.h"

namespace Ledgerline {

// The groups of the store.
// Store thread only (the unit of work's worker).
class LEDGERLINE_EXPORT CoreDataGroupRepository : public CoreDataRepository,
                                                  public Monitoring::GroupRepository {
public:
    using CoreDataRepository::CoreDataRepository;

    // Throws GroupRepositoryError (groupAlreadyExists); a store that cannot tell fails the transaction.
    void addGroup(const Monitoring::NewGroup& group) override;
    // Throws GroupRepositoryError (groupNotFound). The group's files stay, ungrouped.
    void removeGroup(const Monitoring::GroupID& groupID) override;
    std::vector<std::shared_ptr<Monitoring::Group>> allGroups() override;
    std::shared_ptr<Monitoring::Group> groupWithID(const Monitoring::GroupID& groupID) override;
};

} // namespace Ledgerline
