#pragma once

#include <QString>
#include <QVariantMap>
#include <exception>
#include <string>

// A programming error raised with a name, a reason and user info. Callers that can recover (readers of
// stored records, for instance) catch it; elsewhere it ends the program like any uncaught exception.
// Any thread (a value).
class NamedException : public std::exception {
public:
    NamedException(QString name, QString reason, QVariantMap userInfo = {});

    const QString& name() const { return name_; }
    const QString& reason() const { return reason_; }
    const QVariantMap& userInfo() const { return userInfo_; }
    const char* what() const noexcept override { return what_.c_str(); }

private:
    QString name_;
    QString reason_;
    QVariantMap userInfo_;
    std::string what_;
};

// The exception names the system raises.
namespace ExceptionName {
inline const QString invalidArgument = QStringLiteral("InvalidArgumentException");
inline const QString internalInconsistency = QStringLiteral("InternalInconsistencyException");
inline const QString invalidInitializer = QStringLiteral("Invalid initializer");
} // namespace ExceptionName
