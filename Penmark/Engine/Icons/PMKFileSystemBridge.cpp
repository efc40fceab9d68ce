#include "Penmark/Engine/Icons/PMKFileSystemBridge.h"

#include "Platform/IconFile/IcnsCodec.h"
#include "Platform/PropertyList/PrivateDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

FileError bridgeError(const QString& path, const QString& description) {
    return FileError{PMKFileSystemBridgeDomain, 0, {{QStringLiteral("url"), path}}, description};
}

void setError(FileError* error, FileError value) {
    if (error) {
        *error = std::move(value);
    }
}

} // namespace

PMKFileSystemBridge::PMKFileSystemBridge(QString baseDirectory) : baseDirectory_(std::move(baseDirectory)) {}

bool PMKFileSystemBridge::isSafeFileName(const QString& name) {
    return !name.isEmpty() && !name.startsWith(u'.') && !name.contains(u'/') && !name.contains(QChar(0));
}

bool PMKFileSystemBridge::ensureBaseDirectoryExists(FileError* error) const {
    if (doesBaseDirectoryExist()) {
        return true;
    }
    return createBaseDirectory(error);
}

bool PMKFileSystemBridge::doesBaseDirectoryExist() const {
    return !baseDirectory_.isEmpty() &&
           (QFileInfo::exists(baseDirectory_) || QFileInfo(baseDirectory_).isSymLink());
}

bool PMKFileSystemBridge::createBaseDirectory(FileError* error) const {
    QString reason;
    if (PrivateDirectory::ensure(baseDirectory_, &reason)) {
        return true;
    }
    setError(error, FileError{FileErrorCode::domain,
                              FileErrorCode::writeUnknown,
                              {{FileErrorCode::pathKey, baseDirectory_}},
                              reason});
    return false;
}

QString PMKFileSystemBridge::pathFor(const QString& fileName) const {
    if (!isSafeFileName(fileName) || baseDirectory_.isEmpty()) {
        return {};
    }
    return QDir(baseDirectory_).filePath(fileName);
}

std::optional<IconImage> PMKFileSystemBridge::loadICNSFromFile(const QString& fileName,
                                                               FileError* error) const {
    const QString path = pathFor(fileName);
    if (path.isEmpty()) {
        setError(error, bridgeError(fileName, QStringLiteral("not a file name inside the icon folder")));
        return std::nullopt;
    }
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > IcnsCodec::maximumFileSize ||
        !file.open(QIODevice::ReadOnly)) {
        setError(error, bridgeError(path, QStringLiteral("no readable icon file")));
        return std::nullopt;
    }
    QString reason;
    auto image = IcnsCodec::decode(file.read(IcnsCodec::maximumFileSize), &reason);
    if (!image) {
        setError(error, bridgeError(path, reason));
    }
    return image;
}

bool PMKFileSystemBridge::deleteFile(const QString& fileName, FileError* error) const {
    const QString path = pathFor(fileName);
    if (path.isEmpty()) {
        setError(error, bridgeError(fileName, QStringLiteral("not a file name inside the icon folder")));
        return false;
    }
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        return true;
    }
    if (info.isDir()) {
        setError(error, bridgeError(path, QStringLiteral("a folder is not an icon file")));
        return false;
    }
    QFile file(path);
    if (!file.remove()) {
        setError(error, bridgeError(path, file.errorString()));
        return false;
    }
    return true;
}
