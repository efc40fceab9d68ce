#pragma once

#include "Watchpanel/Window/FileWordCountData.h"
#include "Watchpanel/Window/GroupData.h"
#include "Watchpanel/Window/GroupedFileWordCountData.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace Watchpanel {

// Reads groups, files and their current counts for the window, each read in a unit of work of its own.
// A file's count is its newest stored count; an undetermined count, and a file without any stored count
// (a new empty file, or one that could never be counted), show as 0.
//
// Called on the main thread. The store is read on the store thread; every completion runs afterwards on
// the main queue, from the unit of work's final block, exactly once, so that a caller waiting for a read
// is never left waiting: a read that found nothing (or failed) completes with none.
class FileWordCountInteractor {
public:
    struct AllData {
        std::vector<GroupedFileWordCountData> grouped;
        std::vector<FileWordCountData> ungrouped;
        // The reason of each document found unreadable at its last count, as the store keeps it.
        QHash<QString, QString> unreadableReasons;
    };
    using FileCompletion = std::function<void(const std::optional<FileWordCountData>&)>;
    using GroupCompletion = std::function<void(const std::optional<GroupData>&)>;
    using FileInGroupCompletion =
        std::function<void(const std::optional<FileWordCountData>&, const std::optional<GroupData>&)>;
    using AllCompletion = std::function<void(const std::optional<AllData>&)>;

    FileWordCountInteractor();
    virtual ~FileWordCountInteractor();

    // A file that is not stored is reported ("Could not determine file name for ...") to the installed
    // error handler.
    virtual void fileWordCountDataForID(const Monitoring::FileID& fileID, FileCompletion completion);
    // A group that is not stored completes with none, silently.
    virtual void groupDataForID(const Monitoring::GroupID& groupID, GroupCompletion completion);
    // Both of the above in one transaction, for a file that joined a group.
    virtual void fileWordCountDataInGroup(const Monitoring::FileID& fileID,
                                          const Monitoring::GroupID& groupID,
                                          FileInGroupCompletion completion);
    // Every group with its files and every ungrouped file, from one transaction, in the store's order.
    virtual void allFileWordCountData(AllCompletion completion);
};

} // namespace Watchpanel
