#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <memory>

namespace Ledgerline {

class UpdateSchedule;

// Brings the stored word counts of all monitored files up to date (see UpdateSchedule and
// RefreshFileWordCount).
// Shared: the composition root, the program's timer and the window's handler hold it.
// Main thread only; the work runs on the store thread.
class LEDGERLINE_EXPORT RefreshWordCounts {
public:
    explicit RefreshWordCounts(std::shared_ptr<UpdateSchedule> updateSchedule);
    virtual ~RefreshWordCounts();

    // Returns at once; the work runs in units of work.
    virtual void refresh();

private:
    std::shared_ptr<UpdateSchedule> updateSchedule_;
};

} // namespace Ledgerline
