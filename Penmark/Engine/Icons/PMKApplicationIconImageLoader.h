#pragma once

#include "Penmark/Engine/Icons/PMKFileSystemBridge.h"

#include <memory>

// Stores and loads icon images as icon files named "<name>.icns" in one folder. Owned by its icon
// repository.
// Main thread only.
class PMKApplicationIconImageLoader {
public:
    explicit PMKApplicationIconImageLoader(QString searchPath);
    static std::unique_ptr<PMKApplicationIconImageLoader>
    applicationIconImageLoaderFromPath(QString searchPath);

    const QString& searchPath() const { return searchPath_; }
    const PMKFileSystemBridge& fileSystemBridge() const { return fileSystemBridge_; }

    [[nodiscard]] bool ensureSearchPathExists(FileError* error = nullptr) const;
    // Creates the folder when needed and writes the image with all its sizes, replacing an older file.
    [[nodiscard]] bool storeImage(const IconImage& image, const QString& name,
                                  FileError* error = nullptr) const;
    [[nodiscard]] bool saveICNSOf(const IconImage& image, const QString& name,
                                  FileError* error = nullptr) const;
    std::optional<IconImage> loadImageNamed(const QString& name, FileError* error = nullptr) const;
    [[nodiscard]] bool deleteImageNamed(const QString& name, FileError* error = nullptr) const;

    // The file name "<name>.icns"; empty for a name that could reach outside the folder, which is refused.
    static QString fileNameFor(const QString& name);

private:
    QString searchPath_;
    PMKFileSystemBridge fileSystemBridge_;
};
