#include "Platform/Workspace/FileViewer/DesktopFileViewer.h"

#include "Platform/Workspace/FileViewer/HelperProcess.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");
}

bool DesktopFileViewer::openFolder(const QString& folder, NotShown notShown) {
    const QUrl url = QUrl::fromLocalFile(folder);
    if (HelperProcess::start(QStringLiteral("xdg-open"), {url.toString()},
                             [notShown = std::move(notShown)](bool shown) {
                                 if (!shown && notShown) {
                                     notShown();
                                 }
                             })) {
        return true;
    }
    return QDesktopServices::openUrl(url);
}

bool DesktopFileViewer::revealFile(const QString& path, NotShown notShown) {
    const QFileInfo info(path);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface() &&
        (bus.interface()->isServiceRegistered(fileManagerService).value() ||
         bus.interface()->activatableServiceNames().value().contains(fileManagerService))) {
        QDBusMessage call = QDBusMessage::createMethodCall(fileManagerService,
                                                           QStringLiteral("/org/freedesktop/FileManager1"),
                                                           fileManagerService, QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
        // The answer comes later: a file manager that fails leaves the folder to xdg-open.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call));
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                         [watcher, folder = info.absolutePath(), notShown = std::move(notShown)] {
                             watcher->deleteLater();
                             if (watcher->isError() && !openFolder(folder, notShown) && notShown) {
                                 notShown();
                             }
                         });
        return true;
    }
    return openFolder(info.absolutePath(), std::move(notShown));
}
