#include "Platform/IconFile/IconFileWriter.h"

#include "Platform/IconFile/IcnsCodec.h"
#include "Platform/PropertyList/AtomicFileWriter.h"

#include <QFileInfo>
#include <cmath>

namespace {

bool isPowerOfTwo(quint64 value) {
    return value != 0 && (value & (value - 1)) == 0;
}

bool fitsTheIconGrid(const QImage& representation) {
    const QSizeF points = IconImage::pointSize(representation);
    if (points.width() != points.height() || points.width() < 16 || points.width() > 512) {
        return false;
    }
    return isPowerOfTwo(static_cast<quint64>(points.width()));
}

FileError writeError(int code, const QString& path, const QString& description) {
    return FileError{FileErrorCode::domain, code, {{FileErrorCode::pathKey, path}}, description};
}

} // namespace

QList<QImage> IconFileWriter::representationsToWrite(const IconImage& image) {
    const QList<QImage>& all = image.representations();
    if (all.size() <= maximumRepresentations) {
        return all;
    }
    QList<QImage> kept;
    for (const QImage& representation : all) {
        if (kept.size() == maximumRepresentations) {
            break;
        }
        if (fitsTheIconGrid(representation)) {
            kept.append(representation);
        }
    }
    return kept;
}

std::optional<FileError> IconFileWriter::saveAsIcon(const IconImage& image, const QString& path,
                                                    bool overwrite) {
    if (!overwrite && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
        return writeError(FileErrorCode::writeFileExists, path, QStringLiteral("the file already exists"));
    }
    QString reason;
    const auto bytes = IcnsCodec::encode(representationsToWrite(image), &reason);
    if (!bytes) {
        return writeError(FileErrorCode::writeUnknown, path, reason);
    }
    if (!AtomicFileWriter::write(path, *bytes, &reason)) {
        return writeError(FileErrorCode::writeUnknown, path, reason);
    }
    return std::nullopt;
}
