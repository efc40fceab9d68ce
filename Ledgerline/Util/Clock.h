#pragma once

#include "Ledgerline/LedgerlineExport.h"

#include <QDateTime>

namespace Ledgerline {

// The library's source of the current time; replaced in tests.
// Shared: the service locator holds it and hands it to every word-count writer.
// Any thread (the word-count writer reads it on the store thread); a replacement must be too.
class LEDGERLINE_EXPORT Clock {
public:
    Clock();
    virtual ~Clock();

    // Now, in UTC.
    virtual QDateTime currentTime() const;
};

} // namespace Ledgerline
