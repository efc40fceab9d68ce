#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QDateTime>

namespace Ledgerline {

// The library's source of the current time; replaced in tests.
class LEDGERLINE_EXPORT Clock {
public:
    Clock();
    virtual ~Clock();

    // Now, in UTC.
    virtual QDateTime currentTime() const;
};

} // namespace Ledgerline
