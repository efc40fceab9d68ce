#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QSet>
#include <QString>

namespace Monitoring {
class BookmarkConverter;
class FileStore;
} // namespace Monitoring

namespace Ledgerline {

// The extensions the monitored files use, so that changing the plain-text extensions never leaves a
// monitored file without a strategy. Used inside a unit of work, on the store thread.
class LEDGERLINE_EXPORT UsageStatistics {
public:
    UsageStatistics(Monitoring::FileStore& fileStore, const Monitoring::BookmarkConverter& bookmarkConverter);
    virtual ~UsageStatistics();

    // Lower-case, without the full stop. Every stored file counts, paused ones too: one that can be counted
    // now gives the extension of where it is; one whose folder cannot be reached at all (its volume is not
    // mounted) gives the extension of its stored name; any other (deleted, a folder now, no strategy)
    // gives none.
    virtual QSet<QString> currentlyActiveFileExtensions();

private:
    // Not owned: both outlive this, which lives in the unit of work's body.
    Monitoring::FileStore& fileStore_;
    const Monitoring::BookmarkConverter& bookmarkConverter_;
};

} // namespace Ledgerline
