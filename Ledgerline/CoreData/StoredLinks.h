#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace Monitoring {
class StoreConnection;
}

namespace Ledgerline {

// The stored files whose recorded path leads through a symbolic link. Files are stored by their real
// paths, but a store written before that may hold a file added by its link; once an editor has saved the
// file (a new file renamed over it) neither that path nor the recorded identity names it any more, and
// only resolving the link tells that the file is monitored. Each stored file is looked at on disk once
// in a run, when it is first asked about: the first question reads every row, later ones only the rows
// stored since.
// Store thread only: the root context keeps one for the units of work, which run one after the other.
class LEDGERLINE_EXPORT StoredLinks {
public:
    // The bookmarks of those files as the store holds them now, in the store's order. Throws the
    // store's error.
    std::vector<QByteArray> bookmarks(const Monitoring::StoreConnection& connection);

private:
    // The highest row looked at, and the rows found leading through a link.
    std::int64_t lookedUpTo_ = 0;
    std::vector<std::int64_t> rows_;
};

} // namespace Ledgerline
