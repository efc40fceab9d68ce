#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/Events/DomainEventSubscription.h"
#include "Monitoring/File/FileID.h"

#include <memory>

namespace Ledgerline {

// Gives a newly added file its first count at once: every "File Monitor Added" is answered with a "File
// Contents Changed" for the same file, which the word-count refresh counts. Main thread only.
class LEDGERLINE_EXPORT ObtainCountForNewFiles : public std::enable_shared_from_this<ObtainCountForNewFiles> {
public:
    // Subscribes through the shared publisher; the subscription ends with the handler.
    static std::shared_ptr<ObtainCountForNewFiles> create();
    virtual ~ObtainCountForNewFiles();
    ObtainCountForNewFiles(const ObtainCountForNewFiles&) = delete;
    ObtainCountForNewFiles& operator=(const ObtainCountForNewFiles&) = delete;

    virtual void fileMonitorAdded(const Monitoring::FileID& fileID);

protected:
    ObtainCountForNewFiles();

private:
    Monitoring::DomainEventSubscription newMonitorSubscription_;
};

} // namespace Ledgerline
