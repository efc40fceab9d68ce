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

namespace FileErrorCode {
inline const QString cocoaDomain = QStringLiteral("NSCocoaErrorDomain");
inline const QString urlKey = QStringLiteral("NSURL");
constexpr int writeUnknown = 512;
constexpr int writeFileExists = 516;
} // namespace FileErrorCode
