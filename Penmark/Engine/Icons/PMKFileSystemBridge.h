#pragma once

#include "Platform/IconFile/FileError.h"
#include "Platform/IconFile/IconImage.h"

#include <QString>
#include <optional>

inline const QString PMKFileSystemBridgeDomain = QStringLiteral("PMKFileSystemBridgeDomain");

// The icon folder on disk. File names that could leave the folder (empty, with "/" or NUL, or starting
// with a dot) name no file: reading, writing and deleting them fail.
// Main thread only.
class PMKFileSystemBridge {
public:
    explicit PMKFileSystemBridge(QString baseDirectory);

    const QString& baseDirectory() const { return baseDirectory_; }

    static bool isSafeFileName(const QString& name);

    // Creates the folder (mode 0700, with missing parents) unless something exists at its path.
    [[nodiscard]] bool ensureBaseDirectoryExists(FileError* error = nullptr) const;
    bool doesBaseDirectoryExist() const;
    [[nodiscard]] bool createBaseDirectory(FileError* error = nullptr) const;

    // The path of a file in the folder; empty for a name that is not safe.
    QString pathFor(const QString& fileName) const;
    QString URLFor(const QString& fileName) const { return pathFor(fileName); }

    // The image in the file; nothing, with a PMKFileSystemBridgeDomain error, when none can be read.
    std::optional<IconImage> loadICNSFromFile(const QString& fileName, FileError* error = nullptr) const;
    // Removes the file when it exists (true when there is none); never follows a name out of the folder.
    [[nodiscard]] bool deleteFile(const QString& fileName, FileError* error = nullptr) const;

private:
    QString baseDirectory_;
};
