#include "Platform/Workspace/X11/DesktopApplicationIndex.h"

#include "Platform/Workspace/DesktopEntryReader.h"
#include "Platform/Workspace/DesktopIconFile.h"
#include "Platform/Workspace/ThemeIcon.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QStandardPaths>

namespace {

constexpr qint64 staleAfterMs = qint64{60} * 1000;
const QList<int> iconSizes{16, 32, 48, 64, 128, 256};

QStringList dataFolders() {
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    folders.removeDuplicates();
    return folders;
}

} // namespace

DesktopApplicationIndex::DesktopApplicationIndex(QStringList applicationFolders, QLocale locale)
    : folders_(std::move(applicationFolders)), locale_(locale) {
    if (folders_.isEmpty()) {
        for (const QString& folder : dataFolders()) {
            folders_ << folder + QStringLiteral("/applications");
        }
    }
}

void DesktopApplicationIndex::load() {
    entries_.clear();
    idsByWMClass_.clear();
    idsByLowerId_.clear();
    idsByLowerWMClass_.clear();
    for (const QString& folder : folders_) {
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString id = DesktopEntryReader::desktopFileId(path);
            if (id.isEmpty() || entries_.contains(id)) {
                continue; // an earlier folder has it
            }
            const auto entry = DesktopEntryReader::read(path, locale_);
            if (!entry || entry->hidden) {
                continue;
            }
            entries_.insert(id, *entry);
            idsByLowerId_.insert(id.toLower(), id);
            if (!entry->startupWMClass.isEmpty() && !idsByWMClass_.contains(entry->startupWMClass)) {
                idsByWMClass_.insert(entry->startupWMClass, id);
            }
            if (!entry->startupWMClass.isEmpty() &&
                !idsByLowerWMClass_.contains(entry->startupWMClass.toLower())) {
                idsByLowerWMClass_.insert(entry->startupWMClass.toLower(), id);
            }
        }
    }
    loadedAt_ = QDateTime::currentMSecsSinceEpoch();
}

void DesktopApplicationIndex::reloadIfStale() {
    if (loadedAt_ < 0 || QDateTime::currentMSecsSinceEpoch() - loadedAt_ > staleAfterMs) {
        load();
    }
}

std::optional<DesktopEntry> DesktopApplicationIndex::entryForId(const QString& id) {
    if (id.isEmpty()) {
        return std::nullopt;
    }
    if (loadedAt_ < 0) {
        load();
    }
    if (!entries_.contains(id)) {
        reloadIfStale();
    }
    const auto found = entries_.constFind(id);
    return found != entries_.cend() ? std::optional(*found) : std::nullopt;
}

std::optional<DesktopEntry> DesktopApplicationIndex::entryForWindowClass(const QString& windowClass,
                                                                         const QString& instance) {
    if (loadedAt_ < 0) {
        load();
    }
    auto entry = lookUpWindowClass(windowClass, instance);
    if (!entry) {
        reloadIfStale();
        entry = lookUpWindowClass(windowClass, instance);
    }
    return entry;
}

std::optional<DesktopEntry> DesktopApplicationIndex::lookUpWindowClass(const QString& windowClass,
                                                                       const QString& instance) const {
    for (const QString& name : {windowClass, instance}) {
        if (!name.isEmpty() && idsByWMClass_.contains(name)) {
            return entries_.value(idsByWMClass_.value(name));
        }
    }
    // A class that differs in case only: KWin gives an Xwayland window's class as its instance ("xterm"
    // for StartupWMClass=XTerm). The instance itself is never matched so: "xterm -class Scratchpad" keeps
    // the instance "xterm" and is another application.
    if (!windowClass.isEmpty() && idsByLowerWMClass_.contains(windowClass.toLower())) {
        return entries_.value(idsByLowerWMClass_.value(windowClass.toLower()));
    }
    for (const QString& name : {windowClass, instance}) {
        if (!name.isEmpty() && idsByLowerId_.contains(name.toLower())) {
            return entries_.value(idsByLowerId_.value(name.toLower()));
        }
    }
    return std::nullopt;
}

IconImage DesktopApplicationIndex::iconForEntry(const DesktopEntry& entry) const {
    const QString& icon = entry.icon;
    if (icon.isEmpty()) {
        return {};
    }
    if (QDir::isAbsolutePath(icon)) {
        const QImage image = DesktopIconFile::read(icon);
        return image.isNull() ? IconImage() : IconImage(image);
    }
    if (icon.contains(u'/')) {
        return {}; // a relative path names nothing in particular
    }
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        // Checked files only: a FIFO in the theme is never opened.
        const QIcon themed = ThemeIcon::fromTheme(icon);
        if (!themed.isNull()) {
            QList<QImage> images;
            for (const int size : iconSizes) {
                const QImage image = themed.pixmap(size).toImage();
                if (!image.isNull()) {
                    images << image;
                }
            }
            if (!images.isEmpty()) {
                return IconImage(images);
            }
        }
    }
    // Without a theme engine: the hicolor theme's bitmaps, then the pixmaps folder.
    QList<QImage> images;
    for (const QString& folder : dataFolders()) {
        for (const int size : iconSizes) {
            const QImage image = DesktopIconFile::read(
                QStringLiteral("%1/icons/hicolor/%2x%2/apps/%3.png").arg(folder).arg(size).arg(icon));
            if (!image.isNull()) {
                images << image;
            }
        }
        if (!images.isEmpty()) {
            return IconImage(images);
        }
    }
    for (const QString& folder : dataFolders()) {
        for (const QString& suffix :
             {QStringLiteral(".png"), QStringLiteral(".xpm"), QStringLiteral(".svg")}) {
            const QImage image = DesktopIconFile::read(folder + QStringLiteral("/pixmaps/") + icon + suffix);
            if (!image.isNull()) {
                return IconImage(image);
            }
        }
    }
    return {};
}
