#pragma once

#include <QSet>
#include <QString>

// The plain-text extensions as the preferences read and change them. Main thread only.
class MonitoringPreferencesDataSource {
public:
    virtual ~MonitoringPreferencesDataSource() = default;
    virtual QSet<QString> reservedFileExtensions() = 0;
    virtual QSet<QString> plainTextFileExtensions() = 0;
    virtual void setPlainTextFileExtensions(const QSet<QString>& extensions) = 0;
};
