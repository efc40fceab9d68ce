#pragma once

#include "Monitoring/URL/Bookmark.h"
#include "Monitoring/URL/MissingURLInfo.h"
#include "Monitoring/URL/URLInfo.h"

#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace Monitoring {

// Turns bookmarks back into locations.
//
// A bookmark resolves to its recorded path when the same file is still there (not stale), or when another
// file took its place, as an editor's atomic save does (stale). Otherwise the file is looked for by its
// identity in the folders near its old place: the old folder and up to `ancestorLevels` folders above it,
// each `depth` levels deep, skipping hidden folders, other file systems and the trash. One file's search
// stops after `maxEntries` entries or `maxTime`, whichever comes first. A file found there is stale; a
// file found nowhere, or only in the trash, is missing.
//
// A pass over many bookmarks (resolve) shares one `maxTime` among all its searches: once it is spent, the
// files that would need a search are neither valid nor missing but left unsearched, for the next pass.
// The first search of a pass always runs to its own limits, so every pass decides at least one file.
// Any thread: its limits, trash folders and clock never change after construction.
class MONITORING_EXPORT URLResolver {
public:
    struct SearchLimits {
        int ancestorLevels = 2;
        int depth = 3;
        int maxEntries = 5000;
        std::chrono::milliseconds maxTime{200};
    };
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Resolution {
        std::vector<URLInfo> validURLs;
        std::vector<MissingURLInfo> missingURLs;
        // Files not at their place whose search did not run for lack of time in this pass.
        std::vector<FileID> unsearched;
    };

    // Searches with the default limits and skips the user's trash ($XDG_DATA_HOME/Trash).
    URLResolver();
    // Reads the time from `clock` (the steady clock when none is given).
    URLResolver(SearchLimits limits, QStringList trashFolders, Clock clock = nullptr);
    virtual ~URLResolver();

    // The three lists keep the order of the given bookmarks.
    virtual Resolution resolve(const std::vector<Bookmark>& bookmarks) const;
    virtual std::optional<URLInfo> urlInfoFromBookmark(const Bookmark& bookmark) const;

    static QStringList defaultTrashFolders();
    // Whether the path is one of the trash folders or inside one: a file found there is missing.
    bool isInTrash(const QString& path) const;

private:
    struct Lookup {
        std::optional<URLInfo> found;
        bool decided = true;
    };
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;
    // `passDeadline`: the end of the pass's shared time, set by the pass's first search, which runs to its
    // own limits.
    Lookup lookUp(const Bookmark& bookmark, Deadline& passDeadline) const;
    // Empty and undecided when the pass's time ran out before or during a search that was not the first.
    std::optional<QString> searchNearby(const FileReference& recorded, Deadline& passDeadline,
                                        bool& decided) const;

    SearchLimits limits_;
    QStringList trashFolders_;
    Clock clock_;
};

} // namespace Monitoring
