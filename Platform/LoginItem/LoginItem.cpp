#include "Platform/LoginItem/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

LoginItem::LoginItem(QString executablePath, QString autostartFolder)
    : executablePath_(std::move(executablePath)), autostartFolder_(std::move(autostartFolder)) {}

QString LoginItem::standardAutostartFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString LoginItem::filePath() const {
    return autostartFolder_ + QStringLiteral("/penmark.desktop");
}

bool LoginItem::launchesAtLogin() const {
    return QFile::exists(filePath());
}

bool LoginItem::setLaunchesAtLogin(bool launches) {
    if (!launches) {
        return !QFile::exists(filePath()) || QFile::remove(filePath());
    }
    if (!QDir().mkpath(autostartFolder_)) {
        return false;
    }
    QSaveFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        return false;
    }
    const QByteArray content = desktopEntry(executablePath_).toUtf8();
    if (file.write(content) != content.size()) {
        return false;
    }
    return file.commit();
}

QString LoginItem::quotedExecArgument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString quoted;
    bool needsQuotes = argument.isEmpty();
    for (const QChar character : argument) {
        if (reserved.contains(character)) {
            needsQuotes = true;
        }
        if (character == u'"' || character == u'`' || character == u'$' || character == u'\\') {
            quoted += u'\\';
        }
        if (character == u'%') {
            quoted += u'%';
        }
        quoted += character;
    }
    return needsQuotes ? u'"' + quoted + u'"' : quoted;
}

QString LoginItem::escapedValue(const QString& value) {
    QString escaped;
    for (const QChar character : value) {
        switch (character.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += character;
        }
    }
    return escaped;
}

QString LoginItem::desktopEntry(const QString& executablePath) {
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Penmark\n"
                          "Comment=Counts the words you write\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(escapedValue(quotedExecArgument(executablePath)));
}
