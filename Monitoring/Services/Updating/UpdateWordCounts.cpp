#include "UpdateWordCounts.h"

#include "Monitoring/Events/AccessingURLFailed.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Monitoring/Events/FileMonitorMissing.h"

namespace Monitoring {

UpdateWordCounts::UpdateWordCounts(std::shared_ptr<RefreshesBookmark> bookmarkRefresher,
                                   std::shared_ptr<MonitorRepository> monitorRepository,
                                   std::shared_ptr<HandlesUnmonitorableURL> unmonitorableURLHandler)
    : bookmarkRefresher_(std::move(bookmarkRefresher)), monitorRepository_(std::move(monitorRepository)),
      unmonitorableURLHandler_(std::move(unmonitorableURLHandler)) {}

UpdateWordCounts::~UpdateWordCounts() = default;

std::shared_ptr<URLResolver> UpdateWordCounts::urlResolver() {
    if (!urlResolver_) {
        urlResolver_ = std::make_shared<URLResolver>();
    }
    return urlResolver_;
}

void UpdateWordCounts::setURLResolver(std::shared_ptr<URLResolver> urlResolver) {
    urlResolver_ = std::move(urlResolver);
}

std::shared_ptr<UpdateWordCount> UpdateWordCounts::wordCountUpdater() {
    if (!wordCountUpdater_) {
        wordCountUpdater_ = std::make_shared<UpdateWordCount>(bookmarkRefresher_, monitorRepository_,
                                                              unmonitorableURLHandler_);
    }
    return wordCountUpdater_;
}

void UpdateWordCounts::setWordCountUpdater(std::shared_ptr<UpdateWordCount> wordCountUpdater) {
    wordCountUpdater_ = std::move(wordCountUpdater);
}

std::shared_ptr<SecurityScopedAccess> UpdateWordCounts::securityScopedAccess() {
    if (!securityScopedAccess_) {
        securityScopedAccess_ = std::make_shared<SecurityScopedAccess>();
    }
    return securityScopedAccess_;
}

void UpdateWordCounts::setSecurityScopedAccess(std::shared_ptr<SecurityScopedAccess> access) {
    securityScopedAccess_ = std::move(access);
}

void UpdateWordCounts::updateBookmarks(const std::vector<Bookmark>& bookmarks) {
    const auto resolution = urlResolver()->resolve(bookmarks);
    const auto publisher = DomainEventPublisher::sharedInstance();
    for (const auto& missing : resolution.missingURLs) {
        publisher->publish(FileMonitorMissing(missing));
    }
    const auto access = securityScopedAccess();
    for (const auto& info : resolution.validURLs) {
        switch (access->startAccessing(info.localURL())) {
        case SecurityScopedAccess::Outcome::missing:
            publisher->publish(FileMonitorMissing(MissingURLInfo(info)));
            continue;
        case SecurityScopedAccess::Outcome::refused:
            publisher->publish(AccessingURLFailed(info.localURL().safeFilePathURL().value_or(
                QUrl::fromLocalFile(info.localURL().recordedPath()))));
            continue;
        case SecurityScopedAccess::Outcome::granted:
            break;
        }
        wordCountUpdater()->update(info);
        access->stopAccessing(info.localURL());
    }
}

} // namespace Monitoring
