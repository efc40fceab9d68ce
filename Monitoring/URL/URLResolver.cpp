#include "URLResolver.h"

#include "Monitoring/File/FileStatus.h"
#include "Monitoring/URL/BookmarkData.h"
#include "Monitoring/URL/FilePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <deque>
#include <dirent.h>
#include <functional>
#include <set>
#include <sys/stat.h>

namespace Monitoring {

namespace {

QString parentOf(const QString& path) {
    const auto slash = path.lastIndexOf(QLatin1Char('/'));
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

bool isRegularFile(const QString& path) {
    struct stat info {};
    return ::stat(FilePath::encode(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

QString childPath(const QString& folder, const QString& name) {
    return folder == QStringLiteral("/") ? folder + name : folder + QLatin1Char('/') + name;
}

// Walks folders breadth first under the shared budget of one search.
class NearbySearch {
public:
    NearbySearch(const FileIdentity& wanted, const URLResolver::SearchLimits& limits,
                 std::function<bool(const QString&)> skipFolder, URLResolver::Clock clock,
                 std::chrono::steady_clock::time_point deadline)
        : wanted_(wanted), limits_(limits), skipFolder_(std::move(skipFolder)), clock_(std::move(clock)),
          deadline_(deadline) {}

    std::optional<QString> searchUnder(const QString& root) {
        std::deque<std::pair<QString, int>> folders{{root, 0}};
        while (!folders.empty() && !exhausted_) {
            auto [folder, level] = folders.front();
            folders.pop_front();
            if (!visited_.insert(folder).second) {
                continue;
            }
            if (auto found = scan(folder, level, folders)) {
                return found;
            }
        }
        return std::nullopt;
    }

    bool exhausted() const { return exhausted_; }
    bool outOfTime() const { return outOfTime_; }

private:
    std::optional<QString> scan(const QString& folder, int level,
                                std::deque<std::pair<QString, int>>& folders) {
        DIR* dir = ::opendir(FilePath::encode(folder).constData());
        if (dir == nullptr) {
            return std::nullopt;
        }
        std::optional<QString> found;
        while (const dirent* entry = ::readdir(dir)) {
            const QString name = FilePath::decode(QByteArray(entry->d_name));
            if (name == QStringLiteral(".") || name == QStringLiteral("..")) {
                continue;
            }
            if (++entries_ > limits_.maxEntries) {
                exhausted_ = true;
                break;
            }
            if (clock_() > deadline_) {
                exhausted_ = outOfTime_ = true;
                break;
            }
            const QString path = childPath(folder, name);
            if (entry->d_ino == wanted_.inode) {
                const auto identity = FileIdentity::ofPath(path);
                if (identity && wanted_.provablySameFileAs(*identity)) {
                    found = path;
                    break;
                }
            }
            if (level < limits_.depth && isFolderOnSameDevice(entry, path) &&
                !name.startsWith(QLatin1Char('.')) && !skipFolder_(path)) {
                folders.emplace_back(path, level + 1);
            }
        }
        ::closedir(dir);
        return found;
    }

    bool isFolderOnSameDevice(const dirent* entry, const QString& path) const {
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN) {
            return false;
        }
        struct stat info {};
        if (::lstat(FilePath::encode(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return false;
        }
        const auto device = FileIdentity::ofPath(path);
        return device && device->device == wanted_.device;
    }

    FileIdentity wanted_;
    URLResolver::SearchLimits limits_;
    std::function<bool(const QString&)> skipFolder_;
    URLResolver::Clock clock_;
    std::chrono::steady_clock::time_point deadline_;
    std::set<QString> visited_;
    int entries_ = 0;
    bool exhausted_ = false;
    bool outOfTime_ = false;
};

} // namespace

URLResolver::URLResolver() : URLResolver(SearchLimits{}, defaultTrashFolders()) {}

URLResolver::URLResolver(SearchLimits limits, QStringList trashFolders, Clock clock)
    : limits_(limits), trashFolders_(std::move(trashFolders)), clock_(std::move(clock)) {
    if (!clock_) {
        clock_ = [] {
            return std::chrono::steady_clock::now();
        };
    }
    for (auto& folder : trashFolders_) {
        folder = QDir::cleanPath(folder);
    }
}

URLResolver::~URLResolver() = default;

QStringList URLResolver::defaultTrashFolders() {
    return {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash")};
}

URLResolver::Resolution URLResolver::resolve(const std::vector<Bookmark>& bookmarks) const {
    Resolution resolution;
    Deadline passDeadline;
    for (const auto& bookmark : bookmarks) {
        auto lookup = lookUp(bookmark, passDeadline);
        if (lookup.found) {
            resolution.validURLs.push_back(std::move(*lookup.found));
        } else if (lookup.decided) {
            resolution.missingURLs.emplace_back(bookmark.fileID());
        } else {
            resolution.unsearched.push_back(bookmark.fileID());
        }
    }
    return resolution;
}

std::optional<URLInfo> URLResolver::urlInfoFromBookmark(const Bookmark& bookmark) const {
    Deadline ownDeadline;
    return lookUp(bookmark, ownDeadline).found;
}

URLResolver::Lookup URLResolver::lookUp(const Bookmark& bookmark, Deadline& passDeadline) const {
    const auto recorded = BookmarkData::decode(bookmark.data());
    if (!recorded) {
        return {};
    }
    std::optional<QString> foundPath;
    bool stale = false;
    // One look at the recorded path tells both whether the file is there and, through its fingerprint,
    // whether it changed since it was counted.
    const auto atPath = FileStatus::ofPath(recorded->path);
    bool atRecordedPath = false;
    if (atPath && atPath->identity.sameFileAs(recorded->identity)) {
        foundPath = recorded->path;
        atRecordedPath = true;
        // Without a birth time, the bookmark keeps the size and modification time it last saw, so that
        // the file can be told from a new one if it moves: a change renews them.
        stale = !(recorded->identity.knowsBirth() && atPath->identity.knowsBirth()) &&
                recorded->identity.stampDiffersFrom(atPath->identity);
    } else if (atPath && isRegularFile(recorded->path)) {
        // Another file at the path: an editor saved by writing a new file and renaming it over the old.
        foundPath = recorded->path;
        atRecordedPath = true;
        stale = true;
    } else {
        // Nothing there, or an object of another kind (a folder, a pipe) that cannot be a saved
        // version of the file: the file was moved.
        bool decided = true;
        foundPath = searchNearby(*recorded, passDeadline, decided);
        if (!decided) {
            return {std::nullopt, false};
        }
        stale = true;
    }
    if (!foundPath || isInTrash(*foundPath)) {
        return {};
    }
    if (atRecordedPath) {
        // Found where it was recorded: the identity just read references it.
        return {URLInfo(bookmark.fileID(), LocalURL::fromReference({*foundPath, atPath->identity}), stale,
                        atPath->fingerprint)};
    }
    // The file may vanish between finding it and referencing it: then it is missing.
    auto localURL = LocalURL::fromPath(*foundPath);
    if (!localURL) {
        return {};
    }
    return {URLInfo(bookmark.fileID(), std::move(*localURL), stale)};
}

std::optional<QString> URLResolver::searchNearby(const FileReference& recorded, Deadline& passDeadline,
                                                 bool& decided) const {
    const auto start = clock_();
    const bool first = !passDeadline;
    if (first) {
        passDeadline = start + limits_.maxTime;
    } else if (start >= *passDeadline) {
        decided = false;
        return std::nullopt;
    }
    NearbySearch search(
        recorded.identity, limits_, [this](const QString& folder) { return isInTrash(folder); }, clock_,
        *passDeadline);
    QString root = parentOf(recorded.path);
    struct stat info {};
    while (root != QStringLiteral("/") && ::stat(FilePath::encode(root).constData(), &info) != 0) {
        root = parentOf(root);
    }
    for (int level = 0; level <= limits_.ancestorLevels && !search.exhausted(); ++level) {
        if (auto found = search.searchUnder(root)) {
            return found;
        }
        if (root == QStringLiteral("/")) {
            break;
        }
        root = parentOf(root);
    }
    // The first search of a pass is as complete as its limits allow; a later one cut short waits.
    decided = first || !search.outOfTime();
    return std::nullopt;
}

bool URLResolver::isInTrash(const QString& path) const {
    for (const auto& trash : trashFolders_) {
        if (path == trash || path.startsWith(trash + QLatin1Char('/'))) {
            return true;
        }
    }
    return false;
}

} // namespace Monitoring
