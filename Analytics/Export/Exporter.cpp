#include "Analytics/Export/Exporter.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace Analytics {

std::optional<QByteArray> Exporter::csvData() const {
    if (!cachedRangedAppScores_) {
        return std::nullopt;
    }
    const auto range = DayDateRange::make(cachedRangedAppScores_->dayRange, csvConverter_.calendar());
    if (!range) {
        return std::nullopt;
    }
    return csvConverter_.csvLines(*range, *cachedRangedAppScores_).join(QLatin1Char('\n')).toUtf8();
}

namespace {

// A symbolic link at the chosen path is replaced by the export, as the name the user picked; the file it
// points to (maybe not the user's, maybe outside the home folder) is neither written nor changed. The
// export is written beside the link, made durable, then renamed over it.
Exporter::Result replacingLink(const QString& path, const QByteArray& data) {
    QTemporaryFile file(QFileInfo(path).absolutePath() + QStringLiteral("/.penmark-export-XXXXXX"));
    // A new temporary file is the user's alone (0600).
    if (!file.open()) {
        return Exporter::Failed{file.errorString()};
    }
    if (file.write(data) != data.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        return Exporter::Failed{file.errorString()};
    }
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) !=
        0) {
        return Exporter::Failed{QString::fromLocal8Bit(std::strerror(errno))};
    }
    file.setAutoRemove(false);
    return Exporter::Written{};
}

} // namespace

Exporter::Result Exporter::exportTo(const QString& path) const {
    const auto data = csvData();
    if (!data) {
        return NothingToExport{};
    }
    if (QFileInfo(path).isSymLink()) {
        return replacingLink(path, *data);
    }
    QSaveFile file(path);
    // The export is the user's alone, like everything else Penmark writes, even where a file was before.
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return Failed{file.errorString()};
    }
    if (file.write(*data) != data->size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return Failed{reason};
    }
    if (!file.commit()) {
        return Failed{file.errorString()};
    }
    return Written{};
}

} // namespace Analytics
