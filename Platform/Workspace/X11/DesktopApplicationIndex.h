#pragma once

#include "Platform/IconFile/IconImage.h"
#include "Platform/Workspace/DesktopEntry.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

// The installed applications' desktop entries, found in the "applications" folders of the XDG data
// folders (earlier folders win), and their icons from the icon theme. Entries are read once and read
// again when a lookup misses and the last reading is older than a minute. Main thread only (the X11
// workspace asks it).
class DesktopApplicationIndex {
public:
    // With no folders given, the XDG data folders' "applications" folders are used.
    explicit DesktopApplicationIndex(QStringList applicationFolders = {}, QLocale locale = QLocale::system());

    std::optional<DesktopEntry> entryForId(const QString& id);
    // The entry of a window's class: StartupWMClass equal to the class, then to the instance, then a
    // desktop-file id equal to the class or the instance (ignoring case).
    std::optional<DesktopEntry> entryForWindowClass(const QString& windowClass, const QString& instance);

    // The entry's icon: an absolute path, else the icon theme (hicolor and the pixmaps folder). Null when
    // none is found.
    IconImage iconForEntry(const DesktopEntry& entry) const;

private:
    void load();
    void reloadIfStale();
    std::optional<DesktopEntry> lookUpWindowClass(const QString& windowClass, const QString& instance) const;

    QStringList folders_;
    QLocale locale_;
    QHash<QString, DesktopEntry> entries_;      // by desktop-file id
    QHash<QString, QString> idsByWMClass_;      // StartupWMClass -> id
    QHash<QString, QString> idsByLowerId_;      // lower-cased id -> id
    QHash<QString, QString> idsByLowerWMClass_; // lower-cased StartupWMClass -> id
    qint64 loadedAt_ = -1;
};
