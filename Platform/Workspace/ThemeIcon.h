#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// Icons of the desktop's icon theme by name, found and read without ever waiting on a file. The name is
// resolved to files through the themes' index files (the current theme, the themes it inherits, hicolor,
// then the pixmaps folders, and the name without its last "-part" where none has it); only regular files
// of at most DesktopIconFile::maximumIconFileSize are taken, and a file is read, as DesktopIconFile reads
// it (opened without blocking, checked again once open), only when its icon is drawn. A FIFO, a device or
// a huge file in a theme is passed over as if it were not there. QIcon::fromTheme opens what it finds
// as it is: a FIFO there blocks the thread that draws the icon until a writer comes. Main thread (the
// theme's name and folders are the application's).
namespace ThemeIcon {

struct File {
    QString path;
    // The size of the theme folder the file is in, in pixels (its scale applied); 0 for a scalable
    // folder's file and for a file of the pixmaps folders.
    int size = 0;
    bool scalable = false;
};

// The files of the first theme (or pixmaps folder) that has the icon, in the themes' order; empty when
// no theme has it.
QList<File> files(const QString& name);
// The icon of that name, drawn from those files; the fallback when no theme has it or its files cannot be
// read as an image.
QIcon fromTheme(const QString& name, const QIcon& fallback = QIcon());

} // namespace ThemeIcon
