#pragma once

#include "Platform/IconFile/FileError.h"
#include "Platform/IconFile/IconImage.h"

#include <optional>

// Writes an image with its representations as one icon file.
// Any thread; one instance is used by one thread at a time.
class IconFileWriter {
public:
    // Images with more than this many representations keep only their square power-of-two sizes.
    static constexpr int maximumRepresentations = 10;

    // The representations that go into the file: all of them when there are at most ten; otherwise those
    // that are square, 16 to 512 points wide and a power of two wide, in order, at most ten.
    static QList<QImage> representationsToWrite(const IconImage& image);

    // Writes the file atomically. Without overwrite, an existing file fails with code 516 and is left as
    // it is; other failures give code 512. Both carry the path under FileErrorCode::pathKey.
    [[nodiscard]] static std::optional<FileError> saveAsIcon(const IconImage& image, const QString& path,
                                                             bool overwrite);
};
