#include "Penmark/Shell/Lifecycle/PMKAutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

PMKAutostartEntry::PMKAutostartEntry(QString programPath, QString entryPath)
    : programPath_(std::move(programPath)), entryPath_(std::move(entryPath)) {}

QString PMKAutostartEntry::standardEntryPath() {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || !QDir::isAbsolutePath(configHome)) {
        configHome = QDir::homePath() + QStringLiteral("/.config");
    }
    return configHome + QStringLiteral("/autostart/penmark.desktop");
}

QString PMKAutostartEntry::quotedExecArgument(const QString& programPath) {
    // Inside double quotes, ", `, $ and \ take a backslash; the key's value escapes each backslash once
    // more, and % is doubled for the field codes.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == u'"' || c == u'`' || c == u'$') {
            quoted += QStringLiteral("\\\\");
        } else if (c == u'\\') {
            quoted += QStringLiteral("\\\\\\");
        } else if (c == u'%') {
            quoted += u'%';
        }
        quoted += c;
    }
    return u'"' + quoted + u'"';
}

bool PMKAutostartEntry::isEnabled() const {
    QFile file(entryPath_);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed == "Hidden=true" || trimmed == "X-GNOME-Autostart-enabled=false") {
            return false;
        }
    }
    return true;
}

bool PMKAutostartEntry::setEnabled(bool enabled, QString* failure) {
    auto fail = [failure](const QString& reason) {
        if (failure != nullptr) {
            *failure = reason;
        }
        return false;
    };
    if (!enabled) {
        if (QFile::exists(entryPath_) && !QFile::remove(entryPath_)) {
            return fail(QStringLiteral("%1 cannot be removed").arg(entryPath_));
        }
        return true;
    }
    const QString folder = QFileInfo(entryPath_).absolutePath();
    if (!QDir().mkpath(folder)) {
        return fail(QStringLiteral("the folder %1 cannot be made").arg(folder));
    }
    QSaveFile file(entryPath_);
    if (!file.open(QIODevice::WriteOnly)) {
        return fail(QStringLiteral("%1 cannot be written: %2").arg(entryPath_, file.errorString()));
    }
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Penmark\n"
                                         "Comment=Counts the words you write\n"
                                         "Exec=%1\n"
                                         "Terminal=false\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(quotedExecArgument(programPath_));
    file.write(entry.toUtf8());
    if (!file.commit()) {
        return fail(QStringLiteral("%1 cannot be written: %2").arg(entryPath_, file.errorString()));
    }
    return true;
}
