#pragma once

#include "Monitoring/URL/LocalURL.h"

namespace Monitoring {

// Whether a found file may be read: granted when it can be opened for reading, missing when it vanished
// in the meantime, refused otherwise.
// Any thread: keeps no state.
class MONITORING_EXPORT SecurityScopedAccess {
public:
    enum class Outcome { granted, refused, missing };

    virtual ~SecurityScopedAccess();
    virtual Outcome startAccessing(const LocalURL& url);
    virtual void stopAccessing(const LocalURL& url);
};

} // namespace Monitoring
