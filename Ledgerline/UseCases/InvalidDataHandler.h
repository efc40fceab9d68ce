#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/Events/DomainEventSubscription.h"
#include "Monitoring/File/FileID.h"
#include "Monitoring/URL/HandlesUnmonitorableURL.h"

#include <QSet>
#include <QUrl>
#include <memory>
#include <mutex>

namespace Monitoring {
class DomainEventPublisher;
class WordCountStrategyRegistry;
} // namespace Monitoring

namespace Ledgerline {

class ErrorHandler;

// Reports monitored files that cannot be counted (a folder now, an extension without a strategy) and files
// that could not be read ("Accessing URL Failed") to the installed error handler.
//
// One report per file: the refresh meets such a file every minute, and each report becomes an alert, so
// a repeat is only logged. Once the file is counted again ("File Contents Changed") a later fault is
// reported again; a path that could not be read is reported once per run.
//
// handleUnmonitorableURLInfo is called on the store thread, the events arrive on the main thread; the
// record of what was reported is guarded by a lock.
class LEDGERLINE_EXPORT InvalidDataHandler : public Monitoring::HandlesUnmonitorableURL,
                                             public std::enable_shared_from_this<InvalidDataHandler> {
public:
    // Subscribes through the publisher; the subscriptions end with the handler. Reports go to the error
    // handler. Shared: the refresh's units of work hold it on the store thread, and the subscriptions
    // hold it weakly.
    [[nodiscard]] static std::shared_ptr<InvalidDataHandler>
    create(Monitoring::DomainEventPublisher& eventPublisher, std::shared_ptr<ErrorHandler> errorHandler,
           std::shared_ptr<const Monitoring::WordCountStrategyRegistry> strategyRegistry);
    ~InvalidDataHandler() override;
    InvalidDataHandler(const InvalidDataHandler&) = delete;
    InvalidDataHandler& operator=(const InvalidDataHandler&) = delete;

    void handleUnmonitorableURLInfo(const Monitoring::URLInfo& info) override;
    virtual void accessingURLFailed(const QUrl& url);

protected:
    InvalidDataHandler(std::shared_ptr<ErrorHandler> errorHandler,
                       std::shared_ptr<const Monitoring::WordCountStrategyRegistry> strategyRegistry);

private:
    void fileFound(const Monitoring::FileID& fileID);

    std::shared_ptr<ErrorHandler> errorHandler_;
    // Shared with the configuration that changes it and every reader of strategies.
    std::shared_ptr<const Monitoring::WordCountStrategyRegistry> strategyRegistry_;
    std::mutex mutex_;
    QSet<QString> reportedFiles_;
    QSet<QUrl> reportedURLs_;
    Monitoring::DomainEventSubscription accessingURLFailedSubscription_;
    Monitoring::DomainEventSubscription fileContentsChangedSubscription_;
};

} // namespace Ledgerline
