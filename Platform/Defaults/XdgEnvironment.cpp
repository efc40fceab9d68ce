#include "Platform/Defaults/XdgEnvironment.h"

#include <QDir>
#include <pwd.h>
#include <unistd.h>

namespace {

bool isAbsolute(const QByteArray& path) {
    return path.startsWith('/');
}

QByteArray accountHome() {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): called once at the start, before any thread.
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr && account->pw_dir != nullptr ? QByteArray(account->pw_dir) : QByteArray();
}

} // namespace

QStringList XdgEnvironment::settle() {
    QStringList changes;
    const QByteArray home = qgetenv("HOME");
    if (!isAbsolute(home)) {
        const QByteArray fromAccount = accountHome();
        if (isAbsolute(fromAccount)) {
            qputenv("HOME", fromAccount);
            changes << QStringLiteral("HOME=%1 is no folder's path: the account's home %2 is used")
                           .arg(QString::fromLocal8Bit(home), QString::fromLocal8Bit(fromAccount));
        }
    }
    for (const char* name :
         {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty() && !isAbsolute(value)) {
            qunsetenv(name);
            changes << QStringLiteral("%1=%2 is relative: ignored")
                           .arg(QLatin1String(name), QString::fromLocal8Bit(value));
        }
    }
    for (const char* name : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        const QByteArray value = qgetenv(name);
        if (value.isEmpty()) {
            continue;
        }
        QList<QByteArray> kept;
        for (const QByteArray& entry : value.split(':')) {
            if (isAbsolute(entry)) {
                kept << entry;
            }
        }
        const QByteArray joined = kept.join(':');
        if (joined == value) {
            continue;
        }
        if (joined.isEmpty()) {
            qunsetenv(name);
        } else {
            qputenv(name, joined);
        }
        changes << QStringLiteral("%1=%2 holds relative folders: ignored")
                       .arg(QLatin1String(name), QString::fromLocal8Bit(value));
    }
    return changes;
}
