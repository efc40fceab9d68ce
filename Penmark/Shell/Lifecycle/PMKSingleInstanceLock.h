#pragma once

#include <QLockFile>
#include <QString>

// Makes sure that only one Penmark runs per user: a lock file in the data folder (mode 0600), held for the
// life of the process. A lock left by a process that has ended is taken over.
// Main thread only.
class PMKSingleInstanceLock {
public:
    static inline const QString fileName = QStringLiteral("penmark.lock");

    explicit PMKSingleInstanceLock(const QString& folder);

    // False when the lock was not taken: either another Penmark holds it (the lock file is then left as
    // it is), or the lock file could not be made (failure() says why).
    [[nodiscard]] bool tryLock();
    bool isLocked() const { return lock_.isLocked(); }
    // After a failed tryLock(): true when a running Penmark holds the lock.
    bool isHeldByAnother() const { return heldByAnother_; }
    // After a failed tryLock() that is not another Penmark's: what failed, with the folder and the reason.
    const QString& failure() const { return failure_; }

private:
    // Why nothing can be made in the folder (a full disk, a read-only folder), found by trying.
    QString reasonFilesCannotBeMade() const;

    QString folder_;
    QString path_;
    QLockFile lock_;
    bool heldByAnother_ = false;
    QString failure_;
};
