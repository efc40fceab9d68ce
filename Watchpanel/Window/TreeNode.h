#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/Group/GroupID.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Watchpanel {

// One row of the outline: a group (at the top level, with its files as children) or a file (at the top
// level or beneath a group). A group's word count is the total of its children. Main thread only.
struct TreeNode {
    std::optional<Monitoring::FileID> fileID;
    std::optional<Monitoring::GroupID> groupID;
    QString title;
    std::uint64_t wordCount = 0;
    // A file's full path, whether it is archived, and whether it was ever counted (it shows no count
    // until then); unused for a group.
    QString path;
    bool archived = false;
    bool counted = true;
    TreeNode* parent = nullptr;
    // The node's place among its parent's children.
    int row = 0;
    std::vector<std::unique_ptr<TreeNode>> children;

    bool isLeaf() const { return fileID.has_value(); }
    bool isGroup() const { return groupID.has_value(); }
};

} // namespace Watchpanel
