#include "Penmark/Shell/Lifecycle/PMKSingleInstanceLock.h"

PMKSingleInstanceLock::PMKSingleInstanceLock(const QString& folder) : lock_(folder + u'/' + fileName) {
    lock_.setStaleLockTime(0); // only a lock whose process is gone is stale
}

bool PMKSingleInstanceLock::tryLock() {
    return lock_.tryLock(0);
}
