#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Ledgerline/UseCases/MissingFilesQuestion.h"
#include "Monitoring/Events/DomainEventSubscription.h"
#include "Monitoring/File/FileID.h"
#include "Monitoring/URL/MissingURLInfo.h"

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Ledgerline {

// Asks the user, in one question, what to do with the data of the monitored files that went missing:
// keep it as an archive (pause the files) or delete it, for the files the user selects. The files are
// read from the store in one unit of work per batch of "File Monitor Missing" events; the question shows
// from its final block, on the main thread.
//
// A file is listed once: while it is waiting, listed in the open question, or once an answer was applied
// to it in this run, further events for it (the refresh sends one every minute) are ignored. Files that
// go missing while the question is open join it. A file the answer was not applied to (not selected, or
// the question was closed without an answer) keeps its data as it was and is asked about again at the
// next refresh; so is every file after the next start. When a file is counted again ("File Contents
// Changed"), a later disappearance asks again. Main thread only.
class LEDGERLINE_EXPORT FileMissingHandler : public std::enable_shared_from_this<FileMissingHandler> {
public:
    using Action = std::function<void(const std::vector<Monitoring::FileID>&)>;

    // `removeMonitors` runs with the files chosen for "Delete Data", `archiveMonitors` with those chosen
    // for "Keep as Archive"; both are meant to tolerate files that were removed meanwhile
    // (RemoveMonitor::removeMonitorsIfStored, StopMonitor::stopMonitorsIfStored). Subscribes through the
    // units' event publisher; the subscriptions end with the handler. Shared: its subscriptions, final
    // blocks and the question's completion hold it weakly, so that they do nothing once the program let go
    // of it.
    [[nodiscard]] static std::shared_ptr<FileMissingHandler>
    create(UnitOfWorkFactory unitsOfWork, Action removeMonitors, Action archiveMonitors,
           std::shared_ptr<MissingFilesQuestion> question);
    virtual ~FileMissingHandler();
    FileMissingHandler(const FileMissingHandler&) = delete;
    FileMissingHandler& operator=(const FileMissingHandler&) = delete;

    virtual void fileMonitorMissing(const Monitoring::MissingURLInfo& info);

protected:
    FileMissingHandler(UnitOfWorkFactory unitsOfWork, Action removeMonitors, Action archiveMonitors,
                       std::shared_ptr<MissingFilesQuestion> question);

private:
    void fileFound(const Monitoring::FileID& fileID);
    void lookUpWaitingFiles();
    void present(const std::vector<MissingFilesQuestion::Document>& documents);
    void answered(const MissingFilesQuestion::Reply& reply);

    UnitOfWorkFactory unitsOfWork_;
    Action removeMonitors_;
    Action archiveMonitors_;
    std::shared_ptr<MissingFilesQuestion> question_;
    // Files waiting, being looked up, listed in the open question or answered in this run.
    std::unordered_set<Monitoring::FileID> known_;
    std::vector<Monitoring::FileID> waiting_;
    std::unordered_set<Monitoring::FileID> listed_;
    bool lookUpPlanned_ = false;
    bool lookingUp_ = false;
    bool questionOpen_ = false;
    Monitoring::DomainEventSubscription fileMonitorMissingSubscription_;
    Monitoring::DomainEventSubscription fileContentsChangedSubscription_;
};

} // namespace Ledgerline
