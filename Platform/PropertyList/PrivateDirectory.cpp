#include "Platform/PropertyList/PrivateDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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
        return true;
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
    return true;
}
