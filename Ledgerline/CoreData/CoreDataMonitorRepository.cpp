#include "Ledgerline/CoreData/CoreDataMonitorRepository.h"

#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/CoreData/StoredLinks.h"
#include "Ledgerline/CoreData/UnitOfWork.h"
#include "Monitoring/Entities/Statement.h"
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
      storedLinks_(&unitOfWork.parentManagedObjectContext()->storedLinks()),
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
    return !monitoredPathOfFile(url);
}

std::optional<QString> CoreDataMonitorRepository::monitoredPathOfFile(const LocalURL& url) {
    // A location whose file is gone is compared by the path where it was found. A file stored before
    // files were stored by their canonical paths may have been added through a link: its recorded path
    // is resolved too.
    const LocalURL canonicalURL = url.canonical();
    const QString path = canonicalURL.path().value_or(canonicalURL.recordedPath());
    const auto identity = FileIdentity::ofPath(path);
    for (const QByteArray& data : bookmarksNaming(path, identity)) {
        const auto recorded = BookmarkData::recordedPath(data);
        if (!recorded) {
            continue;
        }
        if (*recorded == path) {
            return recorded;
        }
        if (leadsTo(*recorded, path)) {
            return recorded;
        }
        const auto reference = identity ? BookmarkData::decode(data) : std::nullopt;
        if (!reference || reference->identity.inode == 0) {
            continue;
        }
        // The file at the recorded place now and the one picked are one file: the same inode seen
        // twice at once (a hard link, or an editor's new file at either name).
        const auto atRecordedPath = FileIdentity::ofPath(*recorded);
        if (atRecordedPath && atRecordedPath->device == identity->device &&
            atRecordedPath->inode == identity->inode && atRecordedPath->sameFileAs(*identity)) {
            return recorded;
        }
        // The monitored file left its place: the picked one is it only when provably so, never by a
        // reused inode alone.
        if (!atRecordedPath && reference->identity.provablySameFileAs(*identity)) {
            return recorded;
        }
    }
    // Stored by a link whose file an editor has saved since: neither the path nor the identity recorded
    // names it, the link does.
    if (storedLinks_ != nullptr) {
        for (const QByteArray& data : storedLinks_->bookmarks(*context()->connection())) {
            const auto recorded = BookmarkData::recordedPath(data);
            if (recorded && leadsTo(*recorded, path)) {
                return recorded;
            }
        }
    }
    return std::nullopt;
}

bool CoreDataMonitorRepository::leadsTo(const QString& recorded, const QString& path) {
    const auto storedURL = LocalURL::fromPath(recorded);
    return storedURL && storedURL->canonical().recordedPath() == path;
}

std::vector<QByteArray>
CoreDataMonitorRepository::bookmarksNaming(const QString& path, const std::optional<FileIdentity>& identity) {
    // The store compares the bytes of every bookmark; only the few that match are decoded here. Looking
    // at each stored file's place on disk instead made adding a document cost as much as the list is
    // long, and adding many documents cost the square of it.
    const auto& entity = CoreDataFile::entityDescription();
    const QString column =
        QLatin1Char('"') + entity.requireAttribute(QStringLiteral("bookmarkData")).column + QLatin1Char('"');
    Statement statement(
        context()->connection()->handle(),
        QStringLiteral("SELECT %1 FROM \"%2\" WHERE substr(%1, %3, %6) = ? OR substr(%1, %4, %5) = ? "
                       "ORDER BY id")
            .arg(column, entity.table)
            .arg(BookmarkData::pathOffset + 1)
            .arg(BookmarkData::identityOffset + 1)
            .arg(BookmarkData::identitySize)
            .arg(BookmarkData::pathBytes(path).size()));
    statement.bind(1, BookmarkData::pathBytes(path));
    // Without an identity only the path can match: no bookmark holds bytes of another length there.
    statement.bind(2, identity ? BookmarkData::identityBytes(*identity) : QByteArray(1, '\0'));
    std::vector<QByteArray> bookmarks;
    while (statement.step()) {
        bookmarks.push_back(statement.bytes(0));
    }
    return bookmarks;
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
