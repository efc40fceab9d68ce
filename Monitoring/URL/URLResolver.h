#pragma once

#include "Monitoring/URL/Bookmark.h"
#include "Monitoring/URL/MissingURLInfo.h"
#include "Monitoring/URL/URLInfo.h"

#include <QStringList>
#include <chrono>
#include <optional>
#include <vector>

namespace Monitoring {

// Turns bookmarks back into locations.
//
// A bookmark resolves to its recorded path when the same file is still there (not stale), or when another
// file took its place, as an editor's atomic save does (stale). Otherwise the file is looked for by its
// identity in the folders near its old place: the old folder and up to `ancestorLevels` folders above it,
// each `depth` levels deep, skipping hidden folders, other file systems and the trash. The search stops
// after `maxEntries` entries or `maxTime`, whichever comes first. A file found there is stale; a file
// found nowhere, or only in the trash, is missing.
// Any thread: its limits and trash folders never change after construction.
class MONITORING_EXPORT URLResolver {
public:
    struct SearchLimits {
        int ancestorLevels = 2;
        int depth = 3;
        int maxEntries = 20000;
        std::chrono::milliseconds maxTime{250};
    };

    struct Resolution {
        std::vector<URLInfo> validURLs;
        std::vector<MissingURLInfo> missingURLs;
    };

    // Searches with the default limits and skips the user's trash ($XDG_DATA_HOME/Trash).
    URLResolver();
    URLResolver(SearchLimits limits, QStringList trashFolders);
    virtual ~URLResolver();

    // Both lists keep the order of the given bookmarks.
    virtual Resolution resolve(const std::vector<Bookmark>& bookmarks) const;
    virtual std::optional<URLInfo> urlInfoFromBookmark(const Bookmark& bookmark) const;

    static QStringList defaultTrashFolders();

private:
    std::optional<QString> searchNearby(const FileReference& recorded) const;
    bool isInTrash(const QString& path) const;

    SearchLimits limits_;
    QStringList trashFolders_;
};

} // namespace Monitoring
