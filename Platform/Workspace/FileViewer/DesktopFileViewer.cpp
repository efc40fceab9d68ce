#include "Platform/Workspace/FileViewer/DesktopFileViewer.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
const QString fileManagerService = QStringLiteral("org.freedesktop.FileManager1");
}

bool DesktopFileViewer::revealFile(const QString& path) {
    const QFileInfo info(path);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface() &&
        (bus.interface()->isServiceRegistered(fileManagerService).value() ||
         bus.interface()->activatableServiceNames().value().contains(fileManagerService))) {
        QDBusMessage call = QDBusMessage::createMethodCall(fileManagerService,
                                                           QStringLiteral("/org/freedesktop/FileManager1"),
                                                           fileManagerService, QStringLiteral("ShowItems"));
        call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
        if (bus.send(call)) {
            return true;
        }
    }
    // The folder in whatever opens folders here; without any (xdg-open finds nothing), false.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absolutePath()));
}
