#include "KWinFocusScript.h"

#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <spdlog/spdlog.h>

namespace {

QDBusMessage scriptingCall(const QString& method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.kde.KWin"), QStringLiteral("/Scripting"),
                                          QStringLiteral("org.kde.kwin.Scripting"), method);
}

} // namespace

bool KWinFocusScript::load(QDBusConnection bus, const QString& scriptPath) {
    // A script left by an earlier run would report twice.
    unload(bus);

    QDBusMessage loadCall = scriptingCall(QStringLiteral("loadScript"));
    loadCall << scriptPath << pluginName();
    const QDBusMessage loaded = bus.call(loadCall, QDBus::Block, 3000);
    if (loaded.type() != QDBusMessage::ReplyMessage || loaded.arguments().isEmpty() ||
        loaded.arguments().constFirst().toInt() < 0) {
        spdlog::warn("KWin did not load the focus script {}: {}", scriptPath.toStdString(),
                     loaded.errorMessage().toStdString());
        return false;
    }
    const QDBusMessage started = bus.call(scriptingCall(QStringLiteral("start")), QDBus::Block, 3000);
    if (started.type() != QDBusMessage::ReplyMessage) {
        spdlog::warn("KWin did not start the focus script: {}", started.errorMessage().toStdString());
        return false;
    }
    spdlog::info("KWin reports the focused application through the focus script");
    return true;
}

namespace {

QString scriptFileIn(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("penmark-focus.js"));
}

} // namespace

bool KWinFocusScript::loadFromFolder(QDBusConnection bus, const QString& folder) {
    const QString path = scriptFileIn(folder);
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(":/Penmark/kwin/penmark-focus.js"), path)) {
        spdlog::warn("the KWin focus script can't be written to {}", path.toStdString());
        return false;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (!load(std::move(bus), path)) {
        QFile::remove(path);
        return false;
    }
    // KWin reads the file when the script runs, a moment after it started: it stays until the unload.
    return true;
}

void KWinFocusScript::unloadFromFolder(QDBusConnection bus, const QString& folder) {
    unload(std::move(bus));
    QFile::remove(scriptFileIn(folder));
}

void KWinFocusScript::unload(QDBusConnection bus) {
    QDBusMessage unloadCall = scriptingCall(QStringLiteral("unloadScript"));
    unloadCall << pluginName();
    bus.call(unloadCall, QDBus::Block, 3000);
}
