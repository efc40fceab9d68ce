#pragma once

#include "Monitoring/URL/URLInfo.h"

namespace Monitoring {

// Renews the stored bookmark of a file that was found through a stale one.
// Store thread only (called by the refresh inside a unit of work).
class MONITORING_EXPORT RefreshesBookmark {
public:
    virtual ~RefreshesBookmark() = default;
    virtual void refreshStaleBookmarkOfURLInfo(const URLInfo& urlInfo) = 0;
};

} // namespace Monitoring
