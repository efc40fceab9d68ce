#pragma once

#include <QString>
#include <QVariantMap>

// A recoverable file failure as a value: domain, code, user info and a readable description.
// Any thread; one instance is used by one thread at a time.
struct FileError {
    QString domain;
    int code = 0;
    QVariantMap userInfo;
    QString description;
};

// The domain of file failures Penmark meets itself, and the user-info key of the path concerned. The codes
// keep the numbers the failures have always had in reports.
namespace FileErrorCode {
inline const QString domain = QStringLiteral("PMKFileErrorDomain");
inline const QString pathKey = QStringLiteral("PMKFilePath");
constexpr int writeUnknown = 512;
constexpr int writeFileExists = 516;
} // namespace FileErrorCode
