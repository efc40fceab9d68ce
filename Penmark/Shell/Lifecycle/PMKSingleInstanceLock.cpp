#include "Penmark/Shell/Lifecycle/PMKSingleInstanceLock.h"

#include <QFile>
#include <QSysInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

PMKSingleInstanceLock::PMKSingleInstanceLock(const QString& folder)
    : folder_(folder), path_(folder + u'/' + fileName), lock_(path_) {
    lock_.setStaleLockTime(0); // only a lock whose process is gone is stale
}

bool PMKSingleInstanceLock::tryLock() {
    heldByAnother_ = false;
    failure_.clear();
    // The lock file is made owner-only from the start, whatever the umask.
    const mode_t previous = ::umask(077);
    const bool locked = lock_.tryLock(0);
    ::umask(previous);
    if (locked) {
        ::chmod(QFile::encodeName(path_).constData(), S_IRUSR | S_IWUSR);
        return true;
    }
    if (lock_.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString hostName;
        QString applicationName;
        // A holder on another machine (a shared home folder) cannot be checked: it counts as running.
        if (lock_.getLockInfo(&pid, &hostName, &applicationName) && pid > 0 &&
            (hostName != QSysInfo::machineHostName() || ::kill(pid_t(pid), 0) == 0 || errno == EPERM)) {
            heldByAnother_ = true;
            return false;
        }
    }
    struct stat entry {};
    const QString reason =
        ::lstat(QFile::encodeName(path_).constData(), &entry) == 0 && !S_ISREG(entry.st_mode)
            ? QStringLiteral("something that is not a file is in its place")
            : reasonFilesCannotBeMade();
    failure_ = QStringLiteral("cannot make its lock file %1: %2").arg(path_, reason);
    return false;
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
