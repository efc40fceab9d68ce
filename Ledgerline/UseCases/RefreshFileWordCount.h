#pragma once

#include "Ledgerline/CoreData/UnitOfWorkFactory.h"
#include "Ledgerline/LedgerlineExport.h"
#include "Monitoring/Events/DomainEventSubscription.h"
#include "Monitoring/File/FileID.h"

#include <memory>

namespace Monitoring {
class BookmarkConverter;
class FileFingerprints;
} // namespace Monitoring

namespace Ledgerline {

// The per-file half of the word-count refresh. For every "File Contents Changed" it counts the file in a
// unit of work of its own and, when the count differs from the newest stored one (read in the same
// transaction), stores it and announces "Word Count Changed" once the transaction is stored. Once the
// transaction is stored, the fingerprints (when given) remember the file as it was just before it was read,
// when it gave a count: an unreadable file is never taken for one counted.
// Main thread only: events arrive and units of work start there; each count runs on the store thread.
class LEDGERLINE_EXPORT RefreshFileWordCount : public std::enable_shared_from_this<RefreshFileWordCount> {
public:
    // Subscribes to "File Contents Changed" through the units' event publisher; the subscription ends with
    // the service. Shared: the subscription holds it weakly, so that it does nothing once the program let
    // go of it.
    [[nodiscard]] static std::shared_ptr<RefreshFileWordCount>
    create(UnitOfWorkFactory unitsOfWork, std::shared_ptr<const Monitoring::BookmarkConverter> converter,
           std::shared_ptr<Monitoring::FileFingerprints> fingerprints = nullptr);
    virtual ~RefreshFileWordCount();
    RefreshFileWordCount(const RefreshFileWordCount&) = delete;
    RefreshFileWordCount& operator=(const RefreshFileWordCount&) = delete;

    virtual void refreshWordCount(const Monitoring::FileID& fileID);

protected:
    RefreshFileWordCount(UnitOfWorkFactory unitsOfWork,
                         std::shared_ptr<const Monitoring::BookmarkConverter> converter,
                         std::shared_ptr<Monitoring::FileFingerprints> fingerprints);

private:
    UnitOfWorkFactory unitsOfWork_;
    // Shared with the units of work, whose bodies may still run on the store thread after this is gone.
    std::shared_ptr<const Monitoring::BookmarkConverter> bookmarkConverter_;
    // Shared with the refresh that skips the files they know unchanged.
    std::shared_ptr<Monitoring::FileFingerprints> fingerprints_;
    Monitoring::DomainEventSubscription fileContentsChangeSubscription_;
};

} // namespace Ledgerline
