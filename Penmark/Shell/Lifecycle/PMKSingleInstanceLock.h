#pragma once

#include <QLockFile>
#include <QString>

// Makes sure that only one Penmark runs per user: a lock file in the data folder, held for the life of
// the process. A lock left by a process that has ended is taken over.
// Main thread only.
class PMKSingleInstanceLock {
public:
    static inline const QString fileName = QStringLiteral("penmark.lock");

    explicit PMKSingleInstanceLock(const QString& folder);

    // False when another Penmark holds the lock; the lock file is then left as it is.
    bool tryLock();
    bool isLocked() const { return lock_.isLocked(); }

private:
    QLockFile lock_;
};
