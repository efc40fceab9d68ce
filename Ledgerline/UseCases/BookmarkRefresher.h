#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/URL/RefreshesBookmark.h"

#include <memory>

namespace Monitoring {
class Bookmarker;
class FileStore;
} // namespace Monitoring

namespace Ledgerline {

// Renews the stored bookmark of a file that was found through a stale one. A file that can no longer be
// bookmarked is reported as missing at once.
// Store thread only: made inside the refresh's unit of work.
class LEDGERLINE_EXPORT BookmarkRefresher : public Monitoring::RefreshesBookmark {
public:
    explicit BookmarkRefresher(std::shared_ptr<Monitoring::FileStore> fileStore);
    ~BookmarkRefresher() override;

    // A new Bookmarker on first use.
    virtual std::shared_ptr<Monitoring::Bookmarker> bookmarker();
    virtual void setBookmarker(std::shared_ptr<Monitoring::Bookmarker> bookmarker);

    void refreshStaleBookmarkOfURLInfo(const Monitoring::URLInfo& urlInfo) override;

private:
    std::shared_ptr<Monitoring::FileStore> fileStore_;
    std::shared_ptr<Monitoring::Bookmarker> bookmarker_;
};

} // namespace Ledgerline
