#pragma once

#include <QLockFile>
#include <QString>
#include <chrono>

// Makes sure that only one Penmark runs per user: a lock file in the data folder (mode 0600), held for the
// life of the process. A lock left by a process that has ended is taken over, and so is an empty lock file
// that no process holds open. A lock file that cannot be read yet (its holder is still writing it) is read
// again for up to a second before anything is decided.
// Main thread only.
class PMKSingleInstanceLock {
public:
    static inline const QString fileName = QStringLiteral("penmark.lock");

    explicit PMKSingleInstanceLock(const QString& folder);

    // False when the lock was not taken: either another Penmark holds it (the lock file is then left as
    // it is), or the lock file could not be made (failure() says why).
    [[nodiscard]] bool tryLock();
    bool isLocked() const { return lock_.isLocked(); }
    // Lets the lock go (removes the lock file) before the process ends without its destructors.
    void unlock() { lock_.unlock(); }
    // After a failed tryLock(): true when a running Penmark holds the lock.
    bool isHeldByAnother() const { return heldByAnother_; }
    // After a failed tryLock() that is not another Penmark's: what failed, with the folder and the reason.
    const QString& failure() const { return failure_; }

    // How long a lock file without its holder's details is looked at again.
    static constexpr std::chrono::milliseconds unreadableWait{1000};

private:
    enum class Holder { Running, Ended, Unknown };
    // Who the lock file names: a running process, one that has ended, or nobody yet (empty or partial).
    Holder currentHolder() const;
    // True when a process holds the lock file open with its lock, whatever the file says.
    bool isOpenedByAProcess() const;
    // Removes an empty lock file left by an ended process; true when it is gone.
    [[nodiscard]] bool removeLeftover() const;
    // Why nothing can be made in the folder (a full disk, a read-only folder), found by trying.
    QString reasonFilesCannotBeMade() const;

    QString folder_;
    QString path_;
    QLockFile lock_;
    bool heldByAnother_ = false;
    QString failure_;
};
