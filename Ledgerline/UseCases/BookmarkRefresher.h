#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/URL/RefreshesBookmark.h"

#include <memory>

namespace Monitoring {
class Bookmarker;
class DomainEventPublisher;
class FileStore;
} // namespace Monitoring

namespace Ledgerline {

// Renews the stored bookmark of a file that was found through a stale one. A file that can no longer be
// bookmarked is reported as missing at once.
// Store thread only: made inside the refresh's unit of work.
class LEDGERLINE_EXPORT BookmarkRefresher : public Monitoring::RefreshesBookmark {
public:
    // Bookmarks with a new Bookmarker; a file gone missing is published through the publisher.
    BookmarkRefresher(Monitoring::FileStore& fileStore, Monitoring::DomainEventPublisher& eventPublisher);
    ~BookmarkRefresher() override;

    Monitoring::Bookmarker& bookmarker() { return *bookmarker_; }
    void setBookmarker(std::unique_ptr<Monitoring::Bookmarker> bookmarker);

    void refreshStaleBookmarkOfURLInfo(const Monitoring::URLInfo& urlInfo) override;

private:
    // Not owned: the file store lives in the refresh's unit of work, the publisher is the program's.
    Monitoring::FileStore& fileStore_;
    Monitoring::DomainEventPublisher& eventPublisher_;
    std::unique_ptr<Monitoring::Bookmarker> bookmarker_;
};

} // namespace Ledgerline
