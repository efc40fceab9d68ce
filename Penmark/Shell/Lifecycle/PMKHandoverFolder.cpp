#include "Penmark/Shell/Lifecycle/PMKHandoverFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Whether the path is a folder of this account that only this account can change.
bool isFolderOfOurs(const QString& path, QString* why) {
    struct stat entry {};
    if (::stat(QFile::encodeName(path).constData(), &entry) != 0) {
        *why = systemError(errno);
        return false;
    }
    if (!S_ISDIR(entry.st_mode) || entry.st_uid != ::geteuid() ||
        (entry.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        *why = QStringLiteral("it is not a private folder of this account");
        return false;
    }
    return true;
}

// Makes the folder (0700) when missing and checks that it is a real folder, not a link, of this account;
// takes the other accounts' rights away when it has any.
bool makePrivateFolder(const QString& path, QString* why) {
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), S_IRWXU) != 0 && errno != EEXIST) {
        *why = systemError(errno);
        return false;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *why = errno == ELOOP || errno == ENOTDIR
                   ? QStringLiteral("something that is not a folder is in its place")
                   : systemError(errno);
        return false;
    }
    struct stat entry {};
    bool ours = ::fstat(fd, &entry) == 0 && entry.st_uid == ::geteuid();
    if (!ours) {
        *why = QStringLiteral("it belongs to another account");
    } else if ((entry.st_mode & 07777) != S_IRWXU && ::fchmod(fd, S_IRWXU) != 0) {
        *why = systemError(errno);
        ours = false;
    }
    ::close(fd);
    return ours;
}

QString socketName(const QString& dataFolder) {
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(dataFolder), QCryptographicHash::Sha256);
    return QStringLiteral("handover-%1.socket").arg(QString::fromLatin1(digest.toHex().left(16)));
}

bool fitsASocketAddress(const QString& path) {
    return QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

} // namespace

PMKHandoverFolder::Places PMKHandoverFolder::Places::current() {
    return {qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath()};
}

QString PMKHandoverFolder::runtimeFolderOfOurs(const QString& runtimeFolder) {
    return runtimeFolder + QStringLiteral("/penmark");
}

QString PMKHandoverFolder::tempFolderOfOurs(const QString& tempFolder) {
    return tempFolder + QStringLiteral("/penmark-%1").arg(::geteuid());
}

QString PMKHandoverFolder::socketPath(const Places& places, const QString& dataFolder, QString* failure) {
    QStringList reasons;
    const QString name = socketName(dataFolder);
    // The runtime folder is the user's own by definition; it is checked all the same.
    if (!places.runtimeFolder.isEmpty() && QDir::isAbsolutePath(places.runtimeFolder)) {
        const QString folder = runtimeFolderOfOurs(places.runtimeFolder);
        QString why;
        if (!fitsASocketAddress(folder + u'/' + name)) {
            why = QStringLiteral("its path is too long for a socket");
        } else if (isFolderOfOurs(places.runtimeFolder, &why) && makePrivateFolder(folder, &why)) {
            return folder + u'/' + name;
        }
        reasons << QStringLiteral("%1: %2").arg(folder, why);
    }
    const QString folder = tempFolderOfOurs(places.tempFolder);
    QString why;
    if (!fitsASocketAddress(folder + u'/' + name)) {
        why = QStringLiteral("its path is too long for a socket");
    } else if (makePrivateFolder(folder, &why)) {
        return folder + u'/' + name;
    }
    reasons << QStringLiteral("%1: %2").arg(folder, why);
    if (failure != nullptr) {
        *failure = reasons.join(QStringLiteral("; "));
    }
    return {};
}
