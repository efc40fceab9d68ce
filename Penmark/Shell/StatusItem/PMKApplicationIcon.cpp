#include "Penmark/Shell/StatusItem/PMKApplicationIcon.h"

#include "Penmark/Shell/StatusItem/PMKStatusIconRenderer.h"
#include "PenmarkBuildInfo.h"
#include "Platform/Workspace/ThemeIcon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The hicolor theme's folders, from the sizes of the pictures to the drawing that scales.
const char* const themeFolders[] = {"16x16/apps",    "22x22/apps",   "24x24/apps",   "32x32/apps",
                                    "48x48/apps",    "64x64/apps",   "128x128/apps", "256x256/apps",
                                    "scalable/apps", "symbolic/apps"};

} // namespace

void PMKApplicationIcon::useHicolorWhereNoTheme() {
    if (QIcon::themeName().isEmpty()) {
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
}

QString PMKApplicationIcon::installedThemeFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/icons/hicolor"));
}

QIcon PMKApplicationIcon::themedOrInstalled(const QString& name, const QString& hicolorFolder,
                                            const QIcon& fallback) {
    QIcon installed;
    for (const char* folder : themeFolders) {
        for (const QString& suffix : {QStringLiteral(".png"), QStringLiteral(".svg")}) {
            const QString file =
                QStringLiteral("%1/%2/%3%4").arg(hicolorFolder, QLatin1String(folder), name, suffix);
            if (QFileInfo::exists(file)) {
                installed.addFile(file);
            }
        }
    }
    return ThemeIcon::fromTheme(name, installed.isNull() ? fallback : installed);
}

QIcon PMKApplicationIcon::windowIcon() {
    return themedOrInstalled(QString::fromLatin1(PenmarkBuildInfo::applicationId), installedThemeFolder(),
                             PMKStatusIconRenderer(PMKStatusIconRenderer::statusImage()).icon());
}

QIcon PMKApplicationIcon::trayIcon(const QIcon& fallback) {
    return themedOrInstalled(QString::fromLatin1(PenmarkBuildInfo::applicationId) +
                                 QStringLiteral("-symbolic"),
                             installedThemeFolder(), fallback);
}
