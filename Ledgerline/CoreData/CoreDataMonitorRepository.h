#pragma once

#include "Ledgerline/CoreData/CoreDataRepository.h"
#include "Monitoring/File/MonitorRepository.h"

namespace Monitoring {
class Bookmarker;
class MonitorVendor;
class URLResolver;
} // namespace Monitoring

namespace Ledgerline {

// Stores file monitors as "File" records with their bookmarks, and makes the monitor of a stored file.
// Store thread only (the unit of work's worker).
class LEDGERLINE_EXPORT CoreDataMonitorRepository : public CoreDataRepository,
                                                    public Monitoring::MonitorRepository {
public:
    using CoreDataRepository::CoreDataRepository;
    ~CoreDataMonitorRepository() override;

    // The shared locator's vendor, taken at first use; the program stops when the locator has none.
    virtual std::shared_ptr<Monitoring::MonitorVendor> monitorVendor();
    virtual void setMonitorVendor(std::shared_ptr<Monitoring::MonitorVendor> vendor);
    virtual std::shared_ptr<Monitoring::URLResolver> urlResolver();
    virtual void setURLResolver(std::shared_ptr<Monitoring::URLResolver> resolver);
    virtual std::shared_ptr<Monitoring::Bookmarker> bookmarker();
    virtual void setBookmarker(std::shared_ptr<Monitoring::Bookmarker> bookmarker);

    // Throws MonitorRepositoryError: monitorAlreadyExists when the identifier or the location is stored,
    // urlNotValidLocalURL without a name or folder, couldNotCreateBookmark. A store that cannot tell
    // whether the file exists fails the transaction with its error.
    void addFileMonitor(const std::shared_ptr<Monitoring::FileMonitorType>& monitor) override;
    std::shared_ptr<Monitoring::FileMonitorType>
    monitorForFileWithID(const Monitoring::FileID& fileID) override;
    // True when no stored bookmark recorded the location's path (compared as text, without resolving).
    bool noFileWithURLExists(const Monitoring::LocalURL& url) override;

private:
    std::shared_ptr<Monitoring::MonitorVendor> monitorVendor_;
    std::shared_ptr<Monitoring::URLResolver> urlResolver_;
    std::shared_ptr<Monitoring::Bookmarker> bookmarker_;
};

} // namespace Ledgerline
