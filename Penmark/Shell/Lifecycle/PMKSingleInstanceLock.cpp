#include "Penmark/Shell/Lifecycle/PMKSingleInstanceLock.h"

#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

PMKSingleInstanceLock::PMKSingleInstanceLock(const QString& folder)
    : folder_(folder), path_(folder + u'/' + fileName), lock_(path_) {
    lock_.setStaleLockTime(0); // only a lock whose process is gone is stale
}

bool PMKSingleInstanceLock::tryLock() {
    heldByAnother_ = false;
    failure_.clear();
    // A lock file is made first and filled a moment later: one that cannot be read yet is looked at again
    // for a while before anything is decided about it.
    const auto deadline = std::chrono::steady_clock::now() + unreadableWait;
    bool leftoverRemoved = false;
    for (;;) {
        // The lock file is made owner-only from the start, whatever the umask.
        const mode_t previous = ::umask(077);
        const bool locked = lock_.tryLock(0);
        ::umask(previous);
        if (locked) {
            ::chmod(QFile::encodeName(path_).constData(), S_IRUSR | S_IWUSR);
            return true;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            break;
        }
        const Holder holder = currentHolder();
        if (holder == Holder::Running) {
            heldByAnother_ = true;
            return false;
        }
        if (holder == Holder::Ended) {
            break;
        }
        if (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        // Still without its holder's details: a process that keeps the file open is running, else the
        // file was left by one that ended before it could fill it.
        if (isOpenedByAProcess()) {
            heldByAnother_ = true;
            return false;
        }
        if (leftoverRemoved || !removeLeftover()) {
            break;
        }
        leftoverRemoved = true;
    }
    struct stat entry {};
    const QString reason =
        ::lstat(QFile::encodeName(path_).constData(), &entry) == 0 && !S_ISREG(entry.st_mode)
            ? QStringLiteral("something that is not a file is in its place")
            : reasonFilesCannotBeMade();
    failure_ = QStringLiteral("cannot make its lock file %1: %2").arg(path_, reason);
    return false;
}

PMKSingleInstanceLock::Holder PMKSingleInstanceLock::currentHolder() const {
    qint64 pid = 0;
    QString hostName;
    QString applicationName;
    if (!lock_.getLockInfo(&pid, &hostName, &applicationName) || pid <= 0) {
        return Holder::Unknown;
    }
    // A holder on another machine (a shared home folder) cannot be checked: it counts as running.
    if (hostName != QSysInfo::machineHostName() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM) {
        return Holder::Running;
    }
    return Holder::Ended;
}

bool PMKSingleInstanceLock::isOpenedByAProcess() const {
    // The holder keeps an exclusive flock(2) on its lock file for as long as it runs.
    const int fd =
        ::open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool PMKSingleInstanceLock::removeLeftover() const {
    const QByteArray path = QFile::encodeName(path_);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        return errno == ENOENT;
    }
    // Removed under an exclusive lock, and only while the name still means the file looked at: a start
    // that is removing it at the same moment cannot remove the lock file of a third one.
    bool removed = false;
    struct stat opened {};
    struct stat named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
        ::lstat(path.constData(), &named) == 0 && named.st_dev == opened.st_dev &&
        named.st_ino == opened.st_ino) {
        removed = ::unlink(path.constData()) == 0;
    }
    ::close(fd);
    return removed;
}

QString PMKSingleInstanceLock::reasonFilesCannotBeMade() const {
    std::string probe = (QFile::encodeName(folder_) + "/.penmark-probe-XXXXXX").toStdString();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return QString::fromLocal8Bit(std::strerror(errno));
    }
    // A full disk may still let a file be made, but not filled.
    const char bytes[512] = {};
    const bool written = ::write(fd, bytes, sizeof bytes) == ssize_t(sizeof bytes) && ::fsync(fd) == 0;
    const int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!written) {
        return QString::fromLocal8Bit(std::strerror(writeError));
    }
    return QStringLiteral("an unknown error");
}
