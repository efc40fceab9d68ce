#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/Events/DomainEventSubscription.h"
#include "Monitoring/File/FileID.h"

#include <memory>

namespace Monitoring {
class DomainEventPublisher;
}

namespace Ledgerline {

// Gives a newly added file its first count at once: every "File Monitor Added" is answered with a "File
// Contents Changed" for the same file, which the word-count refresh counts. Main thread only.
class LEDGERLINE_EXPORT ObtainCountForNewFiles : public std::enable_shared_from_this<ObtainCountForNewFiles> {
public:
    // Subscribes through the publisher, which it also answers through; the subscription ends with the
    // handler. Shared: the subscription holds it weakly, so that it does nothing once the program let go
    // of it.
    [[nodiscard]] static std::shared_ptr<ObtainCountForNewFiles>
    create(std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher);
    virtual ~ObtainCountForNewFiles();
    ObtainCountForNewFiles(const ObtainCountForNewFiles&) = delete;
    ObtainCountForNewFiles& operator=(const ObtainCountForNewFiles&) = delete;

    virtual void fileMonitorAdded(const Monitoring::FileID& fileID);

protected:
    explicit ObtainCountForNewFiles(std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher);

private:
    // Shared with the rest of the program, which publishes and subscribes through it.
    std::shared_ptr<Monitoring::DomainEventPublisher> eventPublisher_;
    Monitoring::DomainEventSubscription newMonitorSubscription_;
};

} // namespace Ledgerline
