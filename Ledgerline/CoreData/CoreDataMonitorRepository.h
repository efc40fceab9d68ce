#pragma once

#include "Ledgerline/CoreData/CoreDataRepository.h"
#include "Monitoring/File/MonitorRepository.h"
#include "Monitoring/URL/FileReference.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace Monitoring {
class Bookmarker;
class MonitorVendor;
class URLResolver;
} // namespace Monitoring

namespace Ledgerline {

class StoredLinks;

// Stores file monitors as "File" records with their bookmarks, and makes the monitor of a stored file.
// Store thread only (the unit of work's worker).
class LEDGERLINE_EXPORT CoreDataMonitorRepository : public CoreDataRepository,
                                                    public Monitoring::MonitorRepository {
public:
    // Makes monitors with the vendor; finds files stored by their links with the root context's
    // StoredLinks; resolves and bookmarks with a new URLResolver and Bookmarker, each
    // replaceable by its setter. The program stops when a monitor is asked of it without a vendor.
    CoreDataMonitorRepository(const UnitOfWork& unitOfWork,
                              std::shared_ptr<const Monitoring::MonitorVendor> monitorVendor);
    ~CoreDataMonitorRepository() override;

    const std::shared_ptr<const Monitoring::MonitorVendor>& monitorVendor() const { return monitorVendor_; }
    void setURLResolver(std::unique_ptr<Monitoring::URLResolver> resolver);
    void setBookmarker(std::unique_ptr<Monitoring::Bookmarker> bookmarker);

    // Throws MonitorRepositoryError: monitorAlreadyExists when the identifier or the location is stored,
    // urlNotValidLocalURL without a name or folder, couldNotCreateBookmark. A store that cannot tell
    // whether the file exists fails the transaction with its error.
    void addFileMonitor(const std::shared_ptr<Monitoring::FileMonitorType>& monitor) override;
    std::shared_ptr<Monitoring::FileMonitorType>
    monitorForFileWithID(const Monitoring::FileID& fileID) override;
    // True when no stored file is the file at the location (see monitoredPathOfFile()).
    bool noFileWithURLExists(const Monitoring::LocalURL& url) override;
    // The recorded path of the stored file that is the file at the location: one whose bookmark recorded the
    // location's canonical path (a stored path that leads through a link is resolved before it is
    // compared; one stored by its link is found by the link even after an editor saved the file), or whose
    // bookmark recorded the device and inode of the file there, a hard link or a file renamed since it
    // was counted. A bookmark whose path now holds another file (an editor saved over
    // it) speaks for its path only: its inode may have been given to another file.
    std::optional<QString> monitoredPathOfFile(const Monitoring::LocalURL& url) override;

private:
    // The stored bookmarks that record the path or name the identity's device and inode, in the store's
    // order; throws the store's error.
    std::vector<QByteArray> bookmarksNaming(const QString& path,
                                            const std::optional<Monitoring::FileIdentity>& identity);
    // Whether the recorded path, links resolved, is the path.
    static bool leadsTo(const QString& recorded, const QString& path);

    // Shared: the program's one vendor.
    std::shared_ptr<const Monitoring::MonitorVendor> monitorVendor_;
    // Not owned: the root context's, which the unit of work keeps alive.
    StoredLinks* storedLinks_;
    std::unique_ptr<Monitoring::URLResolver> urlResolver_;
    std::unique_ptr<Monitoring::Bookmarker> bookmarker_;
};

} // namespace Ledgerline
