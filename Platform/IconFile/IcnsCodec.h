#pragma once

#include "Platform/IconFile/IconImage.h"

#include <QByteArray>
#include <QString>
#include <optional>

// Apple icon files (ICNS) whose entries are PNG images.
//
// Sizes that the format names get their standard entry type; any other size is kept under a private
// type, which Apple's readers skip. Each PNG carries its size in points, so that every representation
// reads back at the size it was written with.
// Any thread; one instance is used by one thread at a time.
class IcnsCodec {
public:
    static constexpr qsizetype maximumFileSize = qsizetype{32} * 1024 * 1024;
    static constexpr int maximumEntries = 64;

    // The file bytes for the representations; nothing when one of them cannot be encoded.
    static std::optional<QByteArray> encode(const QList<QImage>& representations, QString* error = nullptr);
    // The image held by the bytes; nothing when they hold no readable PNG entry.
    static std::optional<IconImage> decode(const QByteArray& bytes, QString* error = nullptr);
};
