#include "UpdateWordCounts.h"

#include "Monitoring/Events/AccessingURLFailed.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileMonitorMissing.h"
#include "Monitoring/File/FileFingerprints.h"
#include "Monitoring/URL/FilePath.h"

namespace Monitoring {

UpdateWordCounts::UpdateWordCounts(RefreshesBookmark& bookmarkRefresher, MonitorRepository& monitorRepository,
                                   HandlesUnmonitorableURL& unmonitorableURLHandler,
                                   DomainEventPublisher& eventPublisher)
    : eventPublisher_(eventPublisher), urlResolver_(std::make_unique<URLResolver>()),
      wordCountUpdater_(
          std::make_unique<UpdateWordCount>(bookmarkRefresher, monitorRepository, unmonitorableURLHandler)),
      securityScopedAccess_(std::make_unique<SecurityScopedAccess>()) {}

UpdateWordCounts::~UpdateWordCounts() = default;

void UpdateWordCounts::setURLResolver(std::unique_ptr<URLResolver> urlResolver) {
    urlResolver_ = std::move(urlResolver);
}

void UpdateWordCounts::setSecurityScopedAccess(std::unique_ptr<SecurityScopedAccess> access) {
    securityScopedAccess_ = std::move(access);
}

std::vector<FileID> UpdateWordCounts::updateBookmarks(const std::vector<Bookmark>& bookmarks) {
    auto resolution = urlResolver_->resolve(bookmarks);
    auto& publisher = eventPublisher_;
    for (const auto& missing : resolution.missingURLs) {
        publisher.publish(FileMonitorMissing(missing));
    }
    auto& access = *securityScopedAccess_;
    for (const auto& info : resolution.validURLs) {
        // Unchanged since it was read: its permissions too (a change of them changes the file's change
        // time), so it is not opened to check them. The fingerprint taken as it was found serves; the
        // file is looked at again only when there is none.
        if (fingerprints_ != nullptr && !info.isStale() &&
            (info.fingerprint()
                 ? fingerprints_->isUnchanged(info.fileID(), info.fingerprint())
                 : fingerprints_->isUnchanged(info.fileID(), info.localURL().recordedPath()))) {
            continue;
        }
        switch (access.startAccessing(info.localURL())) {
        case SecurityScopedAccess::Outcome::missing:
            publisher.publish(FileMonitorMissing(MissingURLInfo(info)));
            continue;
        case SecurityScopedAccess::Outcome::refused:
            publisher.publish(AccessingURLFailed(
                info.localURL().safeFilePathURL().value_or(FilePath::url(info.localURL().recordedPath()))));
            continue;
        case SecurityScopedAccess::Outcome::granted:
            break;
        }
        wordCountUpdater_->update(info);
        access.stopAccessing(info.localURL());
    }
    return std::move(resolution.unsearched);
}

} // namespace Monitoring
