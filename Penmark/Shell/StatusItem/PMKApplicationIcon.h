#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

// Penmark's icons as the desktop knows them: the icon theme's by the application id, else the files
// installed beside the program (share/icons/hicolor), else the image compiled in. An icon found in the
// theme carries its name, which a StatusNotifierItem tray receives as IconName. Main thread only.
class PMKApplicationIcon {
public:
    // Where the desktop names no icon theme (a bare window manager), the themes' common fallback,
    // hicolor, is the theme: the installed icons are then found by name as well.
    static void useHicolorWhereNoTheme();
    // The icon of the windows: "org.penmark.Penmark".
    static QIcon windowIcon();
    // The tray's icon without a total: "org.penmark.Penmark-symbolic", which reads on light and dark
    // panels; the fallback where it is not installed.
    static QIcon trayIcon(const QIcon& fallback);

    // The installed hicolor folder beside the program's bin folder.
    static QString installedThemeFolder();
    // The icon named in the theme, else the installed files of that name under the hicolor folder, else
    // the fallback.
    static QIcon themedOrInstalled(const QString& name, const QString& hicolorFolder, const QIcon& fallback);
};
