#include "Penmark/Engine/Icons/PMKApplicationIconImageLoader.h"

#include "Platform/IconFile/IconFileWriter.h"

PMKApplicationIconImageLoader::PMKApplicationIconImageLoader(QString searchPath)
    : searchPath_(std::move(searchPath)) {}

std::shared_ptr<PMKApplicationIconImageLoader>
PMKApplicationIconImageLoader::applicationIconImageLoaderFromPath(QString searchPath) {
    return std::make_shared<PMKApplicationIconImageLoader>(std::move(searchPath));
}

std::shared_ptr<PMKFileSystemBridge> PMKApplicationIconImageLoader::fileSystemBridge() const {
    if (!fileSystemBridge_) {
        fileSystemBridge_ = PMKFileSystemBridge::fileSystemBridge(searchPath_);
    }
    return fileSystemBridge_;
}

QString PMKApplicationIconImageLoader::fileNameFor(const QString& name) {
    // An identifier that could name something outside the folder gives no file name at all.
    if (!PMKFileSystemBridge::isSafeFileName(name) || name == u"..") {
        return {};
    }
    return name + QStringLiteral(".icns");
}

bool PMKApplicationIconImageLoader::ensureSearchPathExists(FileError* error) const {
    return fileSystemBridge()->ensureBaseDirectoryExists(error);
}

bool PMKApplicationIconImageLoader::storeImage(const IconImage& image, const QString& name,
                                               FileError* error) const {
    if (!ensureSearchPathExists(error)) {
        return false;
    }
    return saveICNSOf(image, name, error);
}

bool PMKApplicationIconImageLoader::saveICNSOf(const IconImage& image, const QString& name,
                                               FileError* error) const {
    const QString path = fileSystemBridge()->URLFor(fileNameFor(name));
    if (path.isEmpty()) {
        if (error) {
            *error = FileError{FileErrorCode::cocoaDomain,
                               FileErrorCode::writeUnknown,
                               {{FileErrorCode::urlKey, name}},
                               QStringLiteral("not a file name inside the icon folder")};
        }
        return false;
    }
    auto failure = IconFileWriter::saveAsIcon(image, path, true);
    if (failure && error) {
        *error = *failure;
    }
    return !failure;
}

std::optional<IconImage> PMKApplicationIconImageLoader::loadImageNamed(const QString& name,
                                                                       FileError* error) const {
    return fileSystemBridge()->loadICNSFromFile(fileNameFor(name), error);
}

bool PMKApplicationIconImageLoader::deleteImageNamed(const QString& name, FileError* error) const {
    return fileSystemBridge()->deleteFile(fileNameFor(name), error);
}
