#pragma once

#include "Watchpanel/Window/FileWordCountData.h"
#include "Watchpanel/Window/GroupData.h"
#include "Watchpanel/Window/GroupedFileWordCountData.h"

#include <cstdint>
#include <vector>

namespace Watchpanel {

// What the presenter asks of the window's outline. Main thread only.
class DisplaysFileWordCount {
public:
    virtual ~DisplaysFileWordCount() = default;

    // Adds the group at the top level, or gives a group shown already its new title.
    virtual void showGroup(const GroupData& groupData) = 0;
    // Shows the file beneath the group (moving it there when it is shown elsewhere) with its count.
    virtual void showFileWordCount(const FileWordCountData& data, const Monitoring::GroupID& groupID) = 0;
    // Shows the file at the top level (moving it out of its group) with its count.
    virtual void showFileWordCountOutsideGroup(const FileWordCountData& data) = 0;
    virtual void hideFileWordCountOfID(const Monitoring::FileID& fileID) = 0;
    // Hides the group; the files shown beneath it move to the top level.
    virtual void hideGroupOfID(const Monitoring::GroupID& groupID) = 0;
    // Marks the file archived: it stays listed with its last count and is no longer counted.
    virtual void showFileArchived(const Monitoring::FileID& fileID) = 0;
    virtual void replaceWordCount(std::uint64_t count, const Monitoring::FileID& fileID) = 0;
    // Marks the file unreadable for the reason given, or readable again with an empty reason. The mark
    // outlives a reload of the content and shows once the file is shown.
    virtual void replaceUnreadableReason(const QString& reason, const Monitoring::FileID& fileID) = 0;
    // Groups first (each with its files), then the ungrouped files.
    virtual void replaceContent(const std::vector<GroupedFileWordCountData>& groupedFileData,
                                const std::vector<FileWordCountData>& ungroupedFileData) = 0;
};

} // namespace Watchpanel
