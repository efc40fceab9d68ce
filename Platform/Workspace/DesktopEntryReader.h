#pragma once

#include "Platform/Workspace/DesktopEntry.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <optional>

// Reads desktop files (the freedesktop.org desktop entry format) of type Application. Any thread
// (stateless).
class DesktopEntryReader {
public:
    static constexpr qint64 maximumFileSize = qint64{1024} * 1024;
    // Names (Name, its translations, StartupWMClass) are cut to this many UTF-16 units; an Icon longer
    // than a path can be is dropped.
    static constexpr qsizetype maximumNameLength = 256;
    static constexpr qsizetype maximumIconLength = 4096;

    // The entry of the file; nothing when it is missing, no regular file, too large, not a desktop file or
    // not of type Application. Name may be empty. Never waits on the path (see DesktopIconFile).
    static std::optional<DesktopEntry> read(const QString& path, const QLocale& locale = QLocale::system());
    static std::optional<DesktopEntry> parse(const QByteArray& contents, const QString& id,
                                             const QLocale& locale = QLocale::system());

    // The desktop-file id of a path: below an "applications" folder, the relative path with "/" turned
    // into "-"; elsewhere the file name; both without ".desktop". Empty for a path that is no desktop file.
    static QString desktopFileId(const QString& path);
};
