#include "Platform/Workspace/ThemeIcon.h"

#include "Platform/Workspace/DesktopIconFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStandardPaths>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// An index file is a few KiB; a larger one is no theme's.
constexpr qint64 maximumIndexFileSize = qint64{1} * 1024 * 1024;
const QStringList extensions{QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".xpm")};

struct ThemeFolder {
    QString path; // a folder of the theme that is there, in one of the search paths
    int size = 0;
    bool scalable = false;
};

struct Theme {
    QString name;
    QList<ThemeFolder> folders;
};

// The icon theme folders, without Qt's resources (no file of theirs can be opened by path).
QStringList searchPaths() {
    QStringList paths;
    for (const QString& path : QIcon::themeSearchPaths()) {
        if (!path.startsWith(u':') && !paths.contains(path)) {
            paths << path;
        }
    }
    return paths;
}

// The groups of an index file with their keys ("[Icon Theme]", then one group a folder).
QHash<QString, QHash<QString, QString>> readIndex(const QByteArray& contents) {
    QHash<QString, QHash<QString, QString>> groups;
    QString group;
    for (const QByteArray& rawLine : contents.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) {
            continue;
        }
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && !group.isEmpty()) {
            groups[group].insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        }
    }
    return groups;
}

QStringList listValue(const QString& value) {
    QStringList items;
    for (const QString& item : value.split(u',', Qt::SkipEmptyParts)) {
        if (const QString trimmed = item.trimmed(); !trimmed.isEmpty()) {
            items << trimmed;
        }
    }
    return items;
}

// The theme's folders and the themes it inherits, from the first index file of that name; nothing when no
// theme folder has a readable one.
std::optional<std::pair<Theme, QStringList>> readTheme(const QString& name, const QStringList& paths) {
    for (const QString& base : paths) {
        const auto contents = DesktopIconFile::readRegularFile(
            base + u'/' + name + QStringLiteral("/index.theme"), maximumIndexFileSize);
        if (!contents) {
            continue;
        }
        const auto groups = readIndex(*contents);
        const auto header = groups.value(QStringLiteral("Icon Theme"));
        Theme theme{name, {}};
        QStringList folders = listValue(header.value(QStringLiteral("Directories")));
        folders << listValue(header.value(QStringLiteral("ScaledDirectories")));
        for (const QString& folder : std::as_const(folders)) {
            const auto keys = groups.value(folder);
            const int scale = std::max(1, keys.value(QStringLiteral("Scale"), QStringLiteral("1")).toInt());
            const bool scalable =
                keys.value(QStringLiteral("Type")).compare(QLatin1String("Scalable"), Qt::CaseInsensitive) ==
                0;
            const int size = keys.value(QStringLiteral("Size")).toInt() * scale;
            // Only the folders that are there: a theme names hundreds, of which a system has a few.
            for (const QString& other : paths) {
                if (const QString path = other + u'/' + name + u'/' + folder; QFileInfo(path).isDir()) {
                    theme.folders.append({path, size, scalable});
                }
            }
        }
        return std::make_pair(theme, listValue(header.value(QStringLiteral("Inherits"))));
    }
    return std::nullopt;
}

// The current theme, the themes it inherits (in order, each once), the fallback theme and hicolor. Read
// again for another theme or set of search paths, and when the last reading is a few seconds old (icons
// installed meanwhile are found); the many lookups of one list share one reading.
const QList<Theme>& themeChain() {
    static QString cachedKey;
    static QElapsedTimer age;
    static QList<Theme> chain;
    const QStringList paths = searchPaths();
    const QString current = QIcon::themeName();
    const QString key = current + u'\n' + QIcon::fallbackThemeName() + u'\n' + paths.join(u'\n');
    if (key == cachedKey && age.isValid() && age.elapsed() < 10000) {
        return chain;
    }
    cachedKey = key;
    age.start();
    chain.clear();
    QStringList pending{current, QIcon::fallbackThemeName(), QStringLiteral("hicolor")};
    QStringList seen;
    while (!pending.isEmpty()) {
        const QString name = pending.takeFirst();
        if (name.isEmpty() || name.contains(u'/') || seen.contains(name)) {
            continue;
        }
        seen << name;
        if (auto theme = readTheme(name, paths)) {
            chain << theme->first;
            // Inherited themes come before the fallbacks that follow.
            pending = theme->second + pending;
        }
    }
    return chain;
}

// A regular file of an icon's size, checked before anything opens it; a FIFO or device is no icon.
bool isIconFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.size() <= DesktopIconFile::maximumIconFileSize;
}

QList<ThemeIcon::File> filesOfName(const QString& name) {
    for (const Theme& theme : themeChain()) {
        QList<ThemeIcon::File> found;
        for (const ThemeFolder& folder : theme.folders) {
            for (const QString& extension : extensions) {
                if (const QString path = folder.path + u'/' + name + extension; isIconFile(path)) {
                    found.append({path, folder.scalable ? 0 : folder.size, folder.scalable});
                }
            }
        }
        if (!found.isEmpty()) {
            return found;
        }
    }
    QStringList pixmapFolders = QIcon::fallbackSearchPaths();
    pixmapFolders << QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("pixmaps"),
                                               QStandardPaths::LocateDirectory);
    for (const QString& folder : std::as_const(pixmapFolders)) {
        for (const QString& extension : extensions) {
            if (const QString path = folder + u'/' + name + extension; isIconFile(path)) {
                return {ThemeIcon::File{path, 0, extension == QLatin1String(".svg")}};
            }
        }
    }
    return {};
}

// Draws an icon from checked files, reading one only when a size of it is first asked for.
class CheckedFilesEngine final : public QIconEngine {
public:
    CheckedFilesEngine(QString name, QList<ThemeIcon::File> files, QIcon fallback)
        : name_(std::move(name)), files_(std::move(files)), fallback_(std::move(fallback)) {}

    QIconEngine* clone() const override { return new CheckedFilesEngine(name_, files_, fallback_); }
    QString key() const override { return QStringLiteral("PenmarkCheckedThemeIcon"); }
    QString iconName() override { return name_; }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const ThemeIcon::File& file : std::as_const(files_)) {
            if (file.size > 0 && !sizes.contains(QSize(file.size, file.size))) {
                sizes << QSize(file.size, file.size);
            }
        }
        return sizes;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap drawn = pixmap(size, mode, state);
        return drawn.isNull() ? size : drawn.size();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int extent = std::max(1, std::max(size.width(), size.height()));
        if (const auto cached = pixmaps_.constFind(extent); cached != pixmaps_.cend()) {
            return *cached;
        }
        QPixmap drawn;
        for (const ThemeIcon::File& file : candidates(extent)) {
            if (const QImage image = DesktopIconFile::read(file.path, extent, file.scalable);
                !image.isNull()) {
                drawn = QPixmap::fromImage(image);
                break;
            }
        }
        if (drawn.isNull() && !fallback_.isNull()) {
            drawn = fallback_.pixmap(size, mode, state);
        }
        pixmaps_.insert(extent, drawn);
        return drawn;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        if (drawn.isNull()) {
            return;
        }
        QSize shown = drawn.size() / ratio;
        shown = shown.scaled(rect.size(), Qt::KeepAspectRatio);
        const QRect target(rect.x() + (rect.width() - shown.width()) / 2,
                           rect.y() + (rect.height() - shown.height()) / 2, shown.width(), shown.height());
        painter->drawPixmap(target, drawn);
    }

private:
    // The files best for the size first: that size, then a scalable one, then the nearest larger, then
    // the nearest smaller.
    QList<ThemeIcon::File> candidates(int extent) const {
        QList<ThemeIcon::File> ordered = files_;
        const auto rank = [extent](const ThemeIcon::File& file) {
            if (file.size == extent) {
                return std::make_pair(0, 0);
            }
            if (file.scalable || file.size == 0) {
                return std::make_pair(1, 0);
            }
            if (file.size > extent) {
                return std::make_pair(2, file.size - extent);
            }
            return std::make_pair(3, extent - file.size);
        };
        std::stable_sort(
            ordered.begin(), ordered.end(),
            [&rank](const ThemeIcon::File& a, const ThemeIcon::File& b) { return rank(a) < rank(b); });
        return ordered;
    }

    QString name_;
    QList<ThemeIcon::File> files_;
    QIcon fallback_;
    QHash<int, QPixmap> pixmaps_;
};

} // namespace

namespace ThemeIcon {

QList<File> files(const QString& name) {
    if (name.isEmpty() || name.contains(u'/')) {
        return {};
    }
    // As the themes do: "network-wired-symbolic" falls back to "network-wired", then "network".
    for (QString lookedUp = name; !lookedUp.isEmpty();) {
        if (QList<File> found = filesOfName(lookedUp); !found.isEmpty()) {
            return found;
        }
        const qsizetype dash = lookedUp.lastIndexOf(u'-');
        lookedUp = dash > 0 ? lookedUp.left(dash) : QString();
    }
    return {};
}

QIcon fromTheme(const QString& name, const QIcon& fallback) {
    QList<File> found = files(name);
    if (found.isEmpty()) {
        return fallback;
    }
    return QIcon(new CheckedFilesEngine(name, std::move(found), fallback));
}

} // namespace ThemeIcon
