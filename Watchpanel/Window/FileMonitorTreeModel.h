#pragma once

#include "Watchpanel/Window/DisplaysFileWordCount.h"
#include "Watchpanel/Window/TreeNode.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QIcon>
#include <array>
#include <optional>

namespace Watchpanel {

// The outline of monitored groups and files, with the columns "Title" and "Words". Groups lie at the top
// level with their files beneath them; ungrouped files lie at the top level too. A group's count is the
// total of the files beneath it (held at the largest count when it would overflow). A file that could not
// be read shows a warning icon and "Unreadable" for its count, the reason and its last count in the
// tooltip; its last count stays in the group's total. An archived file (kept after it went missing) is
// listed in italics with "(archived)" after its name and its last count, which stays in the group's
// total. A file's tooltip gives its full path, so that files of the same name can be told apart.
//
// New top-level rows go after the last top-level row, a file placed in a group after the group's last
// file; a sorting proxy decides the order the user sees. Main thread only.
class FileMonitorTreeModel : public QAbstractItemModel, public DisplaysFileWordCount {
    Q_OBJECT

public:
    enum Column { titleColumn = 0, wordsColumn = 1, columnCount_ = 2 };
    enum Role {
        // The title, or the count as a number: what the proxy sorts by.
        sortRole = Qt::UserRole,
        // True for a group row.
        isGroupRole,
        // The file's or the group's identifier as text.
        identifierRole,
        // Why the file could not be read; empty for a readable file and for a group.
        unreadableReasonRole,
        // A file's full path; empty for a group.
        pathRole,
        // True for an archived file.
        archivedRole,
    };

    explicit FileMonitorTreeModel(QObject* parent = nullptr);
    ~FileMonitorTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The node of an index of this model, or none.
    const TreeNode* node(const QModelIndex& index) const;
    QModelIndex indexOfFile(const Monitoring::FileID& fileID, int column = titleColumn) const;
    QModelIndex indexOfGroup(const Monitoring::GroupID& groupID, int column = titleColumn) const;

    void showGroup(const GroupData& groupData) override;
    void showFileWordCount(const FileWordCountData& data, const Monitoring::GroupID& groupID) override;
    void showFileWordCountOutsideGroup(const FileWordCountData& data) override;
    void hideFileWordCountOfID(const Monitoring::FileID& fileID) override;
    void hideGroupOfID(const Monitoring::GroupID& groupID) override;
    void showFileArchived(const Monitoring::FileID& fileID) override;
    void replaceWordCount(std::uint64_t count, const Monitoring::FileID& fileID) override;
    void replaceUnreadableReason(const QString& reason, const Monitoring::FileID& fileID) override;
    void replaceContent(const std::vector<GroupedFileWordCountData>& groupedFileData,
                        const std::vector<FileWordCountData>& ungroupedFileData) override;

private:
    QModelIndex indexOfNode(const TreeNode* item, int column = titleColumn) const;
    TreeNode* fileNode(const Monitoring::FileID& fileID) const;
    TreeNode* groupNode(const Monitoring::GroupID& groupID) const;
    // The group node to place a file in; none (reported as a program fault) when it is not shown.
    TreeNode* nextPlaceInGroup(const Monitoring::GroupID& groupID) const;

    void insertFile(TreeNode* parent, const FileWordCountData& data);
    void moveNode(TreeNode* item, TreeNode* newParent);
    void removeNode(TreeNode* item);
    void setFileData(TreeNode* file, const FileWordCountData& data);
    // Sums the group's children; tells the views when the total changed.
    void updateWordCount(TreeNode* group);

    static std::unique_ptr<TreeNode> makeFileNode(const FileWordCountData& data);
    static std::uint64_t total(const TreeNode& group);
    static void renumber(TreeNode& parent, int from);

    TreeNode root_;
    QHash<QString, TreeNode*> files_;
    QHash<QString, TreeNode*> groups_;
    // Reasons of the unreadable files by identifier, shown or not (a reload keeps them).
    QHash<QString, QString> unreadableReasons_;

    // The rows' icons, made once at their first painting and shared by every row: an icon made anew at
    // each call of data() took new pixmaps into Qt's pixmap cache at every painting, memory that each
    // showing of the window added to and nothing gave back.
    enum class RowIcon { group, archived, unreadable, document };
    const QIcon& icon(RowIcon kind) const;
    mutable std::array<std::optional<QIcon>, 4> icons_;
};

} // namespace Watchpanel
