#include "Penmark/Engine/Icons/PMKApplicationIconImageLoader.h"

#include "Platform/IconFile/IconFileWriter.h"

PMKApplicationIconImageLoader::PMKApplicationIconImageLoader(QString searchPath)
    : searchPath_(std::move(searchPath)), fileSystemBridge_(searchPath_) {}

std::unique_ptr<PMKApplicationIconImageLoader>
PMKApplicationIconImageLoader::applicationIconImageLoaderFromPath(QString searchPath) {
    return std::make_unique<PMKApplicationIconImageLoader>(std::move(searchPath));
}

QString PMKApplicationIconImageLoader::fileNameFor(const QString& name) {
    // An identifier that could name something outside the folder gives no file name at all.
    if (!PMKFileSystemBridge::isSafeFileName(name) || name == u"..") {
        return {};
    }
    return name + QStringLiteral(".icns");
}

bool PMKApplicationIconImageLoader::ensureSearchPathExists(FileError* error) const {
    return fileSystemBridge_.ensureBaseDirectoryExists(error);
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
    const QString path = fileSystemBridge_.URLFor(fileNameFor(name));
    if (path.isEmpty()) {
        if (error) {
            *error = FileError{FileErrorCode::domain,
                               FileErrorCode::writeUnknown,
                               {{FileErrorCode::pathKey, name}},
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
    return fileSystemBridge_.loadICNSFromFile(fileNameFor(name), error);
}

bool PMKApplicationIconImageLoader::deleteImageNamed(const QString& name, FileError* error) const {
    return fileSystemBridge_.deleteFile(fileNameFor(name), error);
}
