#include "Ledgerline/CoreData/CoreDataMonitorRepository.h"

#include "Monitoring/File/File.h"
#include "Monitoring/File/MonitorRepositoryError.h"
#include "Monitoring/Services/MonitorVendor.h"
#include "Monitoring/URL/BookmarkData.h"
#include "Monitoring/URL/Bookmarker.h"
#include "Monitoring/URL/URLResolver.h"
#include "Platform/Diagnostics/ProgramStop.h"

namespace Ledgerline {

using namespace Monitoring;

CoreDataMonitorRepository::CoreDataMonitorRepository(const UnitOfWork& unitOfWork,
                                                     std::shared_ptr<const MonitorVendor> monitorVendor)
    : CoreDataRepository(unitOfWork), monitorVendor_(std::move(monitorVendor)),
      urlResolver_(std::make_unique<URLResolver>()), bookmarker_(std::make_unique<Bookmarker>()) {}

CoreDataMonitorRepository::~CoreDataMonitorRepository() = default;

void CoreDataMonitorRepository::setURLResolver(std::unique_ptr<URLResolver> resolver) {
    urlResolver_ = std::move(resolver);
}

void CoreDataMonitorRepository::setBookmarker(std::unique_ptr<Bookmarker> bookmarker) {
    bookmarker_ = std::move(bookmarker);
}

void CoreDataMonitorRepository::addFileMonitor(const std::shared_ptr<FileMonitorType>& monitor) {
    const FileID fileID = monitor->fileID();
    const LocalURL url = monitor->currentFileURL();
    if (context()->count(CoreDataFile::fetchRequestForFileID(fileID).fetchRequest()) > 0 ||
        !noFileWithURLExists(url)) {
        throw MonitorRepositoryError(MonitorRepositoryError::Code::monitorAlreadyExists);
    }
    const auto parentPath = url.parentPath();
    const auto fileName = url.fileName();
    if (!parentPath || !fileName) {
        throw MonitorRepositoryError(MonitorRepositoryError::Code::urlNotValidLocalURL);
    }
    const auto bookmark = bookmarker_->bookmarkFromURL(url, fileID);
    if (!bookmark) {
        throw MonitorRepositoryError(MonitorRepositoryError::Code::couldNotCreateBookmark);
    }
    CoreDataFile::insert(fileID, *fileName, *parentPath, bookmark->data(), *context());
}

bool CoreDataMonitorRepository::noFileWithURLExists(const LocalURL& url) {
    // A location whose file is gone is compared by the path where it was found. A file stored before
    // files were stored by their canonical paths may have been added through a link: its recorded path
    // is resolved too.
    const LocalURL canonicalURL = url.canonical();
    const QString path = canonicalURL.path().value_or(canonicalURL.recordedPath());
    const auto rows = CoreDataFile::fetchRequest().executeDictionariesInContext(
        *context(), {QStringLiteral("bookmarkData")}, false);
    for (const auto& row : rows) {
        const auto recorded =
            BookmarkData::recordedPath(row.value(QStringLiteral("bookmarkData")).toByteArray());
        if (recorded && *recorded == path) {
            return false;
        }
        if (recorded) {
            const auto storedURL = LocalURL::fromPath(*recorded);
            if (storedURL && storedURL->canonical().recordedPath() == path) {
                return false;
            }
        }
    }
    return true;
}

std::shared_ptr<FileMonitorType> CoreDataMonitorRepository::monitorForFileWithID(const FileID& fileID) {
    auto file = CoreDataFile::fetchRequestForFileID(fileID).firstResult(*context(), reportingFetchErrors());
    if (!file) {
        return nullptr;
    }
    const auto urlInfo = urlResolver_->urlInfoFromBookmark(file->bookmark());
    if (!urlInfo) {
        return nullptr;
    }
    if (!monitorVendor_) {
        programStop(QStringLiteral("A monitor was asked of the store before the file-monitoring module set "
                                   "the monitor vendor."));
    }
    return monitorVendor_->monitorForFileWithInfo(FileInfo(urlInfo->localURL(), fileID));
}

} // namespace Ledgerline
