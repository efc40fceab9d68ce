#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/UseCases/FileMovalSchedule.h"
#include "Monitoring/Events/DomainEventSubscription.h"

#include <memory>

namespace Monitoring {
class DomainEventPublisher;
}

namespace Ledgerline {

class MoveMonitorToGroup;

// Moves a newly added file into the group it was added to, once "File Monitor Added" tells that the add
// was stored. Main thread only (scheduling and event delivery both happen there).
class LEDGERLINE_EXPORT MovalBackgroundService : public std::enable_shared_from_this<MovalBackgroundService> {
public:
    // Subscribes to "File Monitor Added" through the publisher; the subscription ends with the service.
    // Shared: the subscription holds it weakly, so that it does nothing once the program let go of it.
    [[nodiscard]] static std::shared_ptr<MovalBackgroundService>
    create(Monitoring::DomainEventPublisher& eventPublisher,
           std::shared_ptr<MoveMonitorToGroup> moveMonitorService);
    virtual ~MovalBackgroundService();
    MovalBackgroundService(const MovalBackgroundService&) = delete;
    MovalBackgroundService& operator=(const MovalBackgroundService&) = delete;

    const FileMovalSchedule& movalSchedule() const { return movalSchedule_; }

    // A second schedule for one file replaces the group.
    virtual void schedule(const Monitoring::FileID& fileID, const Monitoring::GroupID& groupID);
    virtual void fileMonitorAdded(const Monitoring::FileID& fileID);

protected:
    explicit MovalBackgroundService(std::shared_ptr<MoveMonitorToGroup> moveMonitorService);

private:
    std::shared_ptr<MoveMonitorToGroup> moveMonitorService_;
    Monitoring::DomainEventSubscription fileMonitorAddedSubscription_;
    FileMovalSchedule movalSchedule_;
};

} // namespace Ledgerline
