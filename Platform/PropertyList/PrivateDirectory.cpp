#include "Platform/PropertyList/PrivateDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <spdlog/spdlog.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

bool PrivateDirectory::ensure(const QString& path, QString* error) {
    auto fail = [error](const QString& reason) {
        if (error) {
            *error = reason;
        }
        return false;
    };
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) {
        return fail(QStringLiteral("not an absolute folder path"));
    }

    const QString clean = QDir::cleanPath(path);
    if (QFileInfo(clean).isDir()) {
        return checkExisting(clean, error);
    }

    QString current;
    const QStringList parts = clean.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        current += u'/' + part;
        const QFileInfo info(current);
        if (info.isDir()) {
            continue;
        }
        if (info.exists()) {
            return fail(QStringLiteral("%1 exists and is not a folder").arg(current));
        }
        if (::mkdir(QFile::encodeName(current).constData(), S_IRWXU) != 0 && errno != EEXIST) {
            return fail(QStringLiteral("cannot create %1: %2")
                            .arg(current, QString::fromLocal8Bit(std::strerror(errno))));
        }
    }
    if (!QFileInfo(clean).isDir()) {
        return fail(QStringLiteral("cannot create %1").arg(clean));
    }
    return checkExisting(clean, error);
}

bool PrivateDirectory::checkExisting(const QString& path, QString* error) {
    auto fail = [error](const QString& reason) {
        if (error) {
            *error = reason;
        }
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    const uid_t self = ::geteuid();
    struct stat entry {};
    if (::lstat(name.constData(), &entry) != 0) {
        return fail(QStringLiteral("cannot examine %1: %2").arg(path, systemError()));
    }
    if (S_ISLNK(entry.st_mode) && entry.st_uid != self) {
        return fail(QStringLiteral("%1 is a link that belongs to another account (user id %2)")
                        .arg(path)
                        .arg(entry.st_uid));
    }
    // A link is followed only to a folder of our own.
    struct stat folder {};
    if (::stat(name.constData(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        return fail(QStringLiteral("%1 is not a folder").arg(path));
    }
    if (folder.st_uid != self) {
        const QString what = S_ISLNK(entry.st_mode) ? QStringLiteral("%1 is a link to %2, a folder")
                                                          .arg(path, QFileInfo(path).canonicalFilePath())
                                                    : QStringLiteral("%1 is a folder").arg(path);
        return fail(QStringLiteral("%1 that belongs to another account (user id %2): it could change or "
                                   "read the records, so it is not used")
                        .arg(what)
                        .arg(folder.st_uid));
    }
    const mode_t mode = folder.st_mode & 07777;
    if ((mode & 077) != 0) {
        if (::chmod(name.constData(), mode & ~mode_t{077}) != 0) {
            return fail(QStringLiteral("cannot make %1 private: %2").arg(path, systemError()));
        }
        spdlog::warn("{} was open to other accounts (mode {:o}); it is now private (mode {:o})",
                     path.toStdString(), mode, mode & ~mode_t{077});
    }
    return true;
}
