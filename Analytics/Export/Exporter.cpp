#include "Analytics/Export/Exporter.h"

#include <QSaveFile>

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

Exporter::Result Exporter::exportTo(const QString& path) const {
    const auto data = csvData();
    if (!data) {
        return NothingToExport{};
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
