#pragma once

#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/Events/DomainEventSubscription.h"
#include "Monitoring/File/FileID.h"

#include <memory>

namespace Monitoring {
class BookmarkConverter;
}

namespace Ledgerline {

// The per-file half of the word-count refresh. For every "File Contents Changed" it counts the file in a
// unit of work of its own and, when the count differs from the newest stored one (read in the same
// transaction), stores it and announces "Word Count Changed" once the transaction is stored.
// Main thread only: events arrive and units of work start there; each count runs on the store thread.
class LEDGERLINE_EXPORT RefreshFileWordCount : public std::enable_shared_from_this<RefreshFileWordCount> {
public:
    // Subscribes to "File Contents Changed" through the shared publisher; the subscription ends with the
    // service.
    static std::shared_ptr<RefreshFileWordCount>
    create(std::shared_ptr<const Monitoring::BookmarkConverter> converter);
    virtual ~RefreshFileWordCount();
    RefreshFileWordCount(const RefreshFileWordCount&) = delete;
    RefreshFileWordCount& operator=(const RefreshFileWordCount&) = delete;

    virtual void refreshWordCount(const Monitoring::FileID& fileID);

protected:
    explicit RefreshFileWordCount(std::shared_ptr<const Monitoring::BookmarkConverter> converter);

private:
    std::shared_ptr<const Monitoring::BookmarkConverter> bookmarkConverter_;
    Monitoring::DomainEventSubscription fileContentsChangeSubscription_;
};

} // namespace Ledgerline
