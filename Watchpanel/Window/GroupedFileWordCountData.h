#pragma once

#include "Watchpanel/Window/FileWordCountData.h"
#include "Watchpanel/Window/GroupData.h"

#include <vector>

namespace Watchpanel {

// A group with its files, in the store's order. Any thread (a value).
struct GroupedFileWordCountData {
    GroupData groupData;
    std::vector<FileWordCountData> filesData;

    bool operator==(const GroupedFileWordCountData&) const = default;
};

} // namespace Watchpanel
