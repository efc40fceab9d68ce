#include "Platform/LoginItem/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

LoginItem::LoginItem(QString executablePath, QString autostartFolder, QString iconName)
    : executablePath_(std::move(executablePath)), autostartFolder_(std::move(autostartFolder)),
      iconName_(std::move(iconName)) {}

QString LoginItem::standardAutostartFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart");
}

QString LoginItem::filePath() const {
    return autostartFolder_ + QStringLiteral("/penmark.desktop");
}

QHash<QString, QString> LoginItem::readEntry() const {
    QHash<QString, QString> keys;
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return keys;
    }
    bool inEntryGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inEntryGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (inEntryGroup && equals > 0 && !line.startsWith(u'#')) {
            keys.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        }
    }
    return keys;
}

bool LoginItem::launchesAtLogin() const {
    if (!QFile::exists(filePath())) {
        return false;
    }
    const QHash<QString, QString> keys = readEntry();
    return keys.value(QStringLiteral("Hidden")) != QStringLiteral("true") &&
           keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) != QStringLiteral("false");
}

QString LoginItem::command() const {
    const QFileInfo program(executablePath_);
    const QString found = QStandardPaths::findExecutable(program.fileName());
    if (!found.isEmpty() && QFileInfo(found).canonicalFilePath() == program.canonicalFilePath()) {
        return program.fileName();
    }
    return program.absoluteFilePath();
}

bool LoginItem::followMovedProgram() {
    if (!launchesAtLogin()) {
        return true;
    }
    const QString exec = escapedValue(quotedExecArgument(command()));
    const QHash<QString, QString> keys = readEntry();
    if (keys.value(QStringLiteral("Exec")) == exec &&
        keys.value(QStringLiteral("TryExec")) == escapedValue(command()) &&
        keys.value(QStringLiteral("Icon")) == escapedValue(iconName_)) {
        return true;
    }
    return setLaunchesAtLogin(true);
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
    const QByteArray content = desktopEntry(command(), iconName_).toUtf8();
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

QString LoginItem::desktopEntry(const QString& command, const QString& iconName) {
    QString entry = QStringLiteral("[Desktop Entry]\n"
                                   "Type=Application\n"
                                   "Name=Penmark\n"
                                   "Comment=Counts the words you write\n"
                                   "Exec=%1\n"
                                   // The desktop skips the entry once the program is gone (uninstalled).
                                   "TryExec=%2\n")
                        .arg(escapedValue(quotedExecArgument(command)), escapedValue(command));
    if (!iconName.isEmpty()) {
        entry += QStringLiteral("Icon=%1\n").arg(escapedValue(iconName));
    }
    entry += QStringLiteral("Terminal=false\n"
                            "X-GNOME-Autostart-enabled=true\n");
    return entry;
}
