#include "Ledgerline/CoreData/CoreDataMonitorRepository.h"

#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/File/File.h"
#include "Monitoring/File/MonitorRepositoryError.h"
#include "Monitoring/Services/MonitorVendor.h"
#include "Monitoring/URL/BookmarkData.h"
#include "Monitoring/URL/Bookmarker.h"
#include "Monitoring/URL/URLResolver.h"

namespace Ledgerline {

using namespace Monitoring;

CoreDataMonitorRepository::~CoreDataMonitorRepository() = default;

std::shared_ptr<MonitorVendor> CoreDataMonitorRepository::monitorVendor() {
    if (!monitorVendor_) {
        monitorVendor_ = ServiceLocator::sharedMonitorVendor();
    }
    return monitorVendor_;
}

void CoreDataMonitorRepository::setMonitorVendor(std::shared_ptr<MonitorVendor> vendor) {
    monitorVendor_ = std::move(vendor);
}

std::shared_ptr<URLResolver> CoreDataMonitorRepository::urlResolver() {
    if (!urlResolver_) {
        urlResolver_ = std::make_shared<URLResolver>();
    }
    return urlResolver_;
}

void CoreDataMonitorRepository::setURLResolver(std::shared_ptr<URLResolver> resolver) {
    urlResolver_ = std::move(resolver);
}

std::shared_ptr<Bookmarker> CoreDataMonitorRepository::bookmarker() {
    if (!bookmarker_) {
        bookmarker_ = std::make_shared<Bookmarker>();
    }
    return bookmarker_;
}

void CoreDataMonitorRepository::setBookmarker(std::shared_ptr<Bookmarker> bookmarker) {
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
    const auto bookmark = bookmarker()->bookmarkFromURL(url, fileID);
    if (!bookmark) {
        throw MonitorRepositoryError(MonitorRepositoryError::Code::couldNotCreateBookmark);
    }
    CoreDataFile::insert(fileID, *fileName, *parentPath, bookmark->data(), *context());
}

bool CoreDataMonitorRepository::noFileWithURLExists(const LocalURL& url) {
    // A location whose file is gone is compared by the path where it was found.
    const QString path = url.path().value_or(url.recordedPath());
    const auto rows = CoreDataFile::fetchRequest().executeDictionariesInContext(
        *context(), {QStringLiteral("bookmarkData")}, false);
    for (const auto& row : rows) {
        const auto recorded =
            BookmarkData::recordedPath(row.value(QStringLiteral("bookmarkData")).toByteArray());
        if (recorded && *recorded == path) {
            return false;
        }
    }
    return true;
}

std::shared_ptr<FileMonitorType> CoreDataMonitorRepository::monitorForFileWithID(const FileID& fileID) {
    auto file = CoreDataFile::fetchRequestForFileID(fileID).firstResult(*context(), reportingFetchErrors());
    if (!file) {
        return nullptr;
    }
    const auto urlInfo = urlResolver()->urlInfoFromBookmark(file->bookmark());
    if (!urlInfo) {
        return nullptr;
    }
    return monitorVendor()->monitorForFileWithInfo(FileInfo(urlInfo->localURL(), fileID));
}

} // namespace Ledgerline
