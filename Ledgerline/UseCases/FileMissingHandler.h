#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/Events/DomainEventSubscription.h"
#include "Monitoring/File/FileID.h"
#include "Monitoring/URL/MissingURLInfo.h"

#include <QString>
#include <functional>
#include <memory>
#include <unordered_set>

namespace Ledgerline {

class AlertPanel;
class FileMissingAlert;

// Asks the user, for each monitored file that went missing, whether to delete its data or to archive it
// (pause it), and runs the answer. The store is read in a unit of work; the alert shows from its final
// block, on the main thread.
//
// One alert per file: while the alert for a file is pending or open, or once it was answered in this run,
// further "File Monitor Missing" events for it (the refresh sends one every minute) are only logged. When
// the file is counted again ("File Contents Changed"), a later disappearance alerts again. Main thread
// only.
class LEDGERLINE_EXPORT FileMissingHandler : public std::enable_shared_from_this<FileMissingHandler> {
public:
    using Action = std::function<void(const Monitoring::FileID&)>;

    // `removeMonitor` runs on "Delete existing data", `archiveMonitor` on any other answer; both are
    // meant to tolerate a file that was removed meanwhile (RemoveMonitor::removeMonitorIfStored,
    // StopMonitor::stopMonitorIfStored). Subscribes through the units' event publisher; the subscriptions
    // end with the handler. Shared: its subscriptions and final blocks hold it weakly, so that they do
    // nothing once the program let go of it.
    [[nodiscard]] static std::shared_ptr<FileMissingHandler> create(UnitOfWorkFactory unitsOfWork,
                                                                    Action removeMonitor,
                                                                    Action archiveMonitor,
                                                                    std::shared_ptr<AlertPanel> alertPanel);
    virtual ~FileMissingHandler();
    FileMissingHandler(const FileMissingHandler&) = delete;
    FileMissingHandler& operator=(const FileMissingHandler&) = delete;

    virtual void fileMonitorMissing(const Monitoring::MissingURLInfo& info);
    virtual std::unique_ptr<FileMissingAlert> fileMissingAlert(const QString& path);

protected:
    FileMissingHandler(UnitOfWorkFactory unitsOfWork, Action removeMonitor, Action archiveMonitor,
                       std::shared_ptr<AlertPanel> alertPanel);

private:
    void fileFound(const Monitoring::FileID& fileID);

    UnitOfWorkFactory unitsOfWork_;
    Action removeMonitor_;
    Action archiveMonitor_;
    std::shared_ptr<AlertPanel> alertPanel_;
    std::unordered_set<Monitoring::FileID> alerted_;
    Monitoring::DomainEventSubscription fileMonitorMissingSubscription_;
    Monitoring::DomainEventSubscription fileContentsChangedSubscription_;
};

} // namespace Ledgerline
