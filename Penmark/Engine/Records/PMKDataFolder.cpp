#include "Penmark/Engine/Records/PMKDataFolder.h"

#include "Platform/PropertyList/PrivateDirectory.h"

#include <QDir>
#include <spdlog/spdlog.h>

QString PMKDataFolder::findOrCreateDirectory(QStandardPaths::StandardLocation location,
                                             const QString& component, FileError* error) {
    const QString base = QStandardPaths::writableLocation(location);
    if (base.isEmpty() || !QDir::isAbsolutePath(base) || QDir::cleanPath(base) == u"/") {
        if (error) {
            *error = FileError{PMKDirectoryLocationDomain,
                               0,
                               {{QStringLiteral("NSSearchPathDirectory"), int(location)}},
                               QStringLiteral("No path found for directory in domain.")};
        }
        return {};
    }
    const QString path =
        component.isEmpty() ? QDir::cleanPath(base) : QDir::cleanPath(base + u'/' + component);
    QString reason;
    if (!PrivateDirectory::ensure(path, &reason)) {
        if (error) {
            *error = FileError{
                FileErrorCode::domain, FileErrorCode::writeUnknown, {{FileErrorCode::pathKey, path}}, reason};
        }
        return {};
    }
    return path;
}

QString PMKDataFolder::applicationSupportDirectory(QString* reason) {
    FileError error;
    const QString path = findOrCreateDirectory(QStandardPaths::GenericDataLocation, executableName(), &error);
    if (path.isEmpty()) {
        spdlog::error("Unable to find or create application support directory:\n{}",
                      error.description.toStdString());
        if (reason) {
            *reason = error.description;
        }
    }
    return path;
}
