#include "Watchpanel/Window/FileMonitorTreeModel.h"

#include "Platform/Workspace/ThemeIcon.h"
#include "Watchpanel/Window/NonNilStringValueTransformer.h"
#include "Watchpanel/Window/ProgrammerError.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QStyle>
#include <algorithm>
#include <limits>

namespace Watchpanel {

using namespace Monitoring;

FileMonitorTreeModel::FileMonitorTreeModel(QObject* parent) : QAbstractItemModel(parent) {}

FileMonitorTreeModel::~FileMonitorTreeModel() = default;

QModelIndex FileMonitorTreeModel::index(int row, int column, const QModelIndex& parent) const {
    const TreeNode* parentNode = parent.isValid() ? node(parent) : &root_;
    if (parentNode == nullptr || row < 0 || column < 0 || column >= columnCount_ ||
        row >= int(parentNode->children.size()) || (parent.isValid() && parent.column() != titleColumn)) {
        return {};
    }
    return createIndex(row, column, parentNode->children[std::size_t(row)].get());
}

QModelIndex FileMonitorTreeModel::parent(const QModelIndex& child) const {
    const TreeNode* childNode = node(child);
    if (childNode == nullptr || childNode->parent == &root_ || childNode->parent == nullptr) {
        return {};
    }
    return indexOfNode(childNode->parent);
}

int FileMonitorTreeModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) {
        return int(root_.children.size());
    }
    if (parent.column() != titleColumn) {
        return 0;
    }
    const TreeNode* parentNode = node(parent);
    return parentNode != nullptr ? int(parentNode->children.size()) : 0;
}

int FileMonitorTreeModel::columnCount(const QModelIndex&) const {
    return columnCount_;
}

QVariant FileMonitorTreeModel::data(const QModelIndex& index, int role) const {
    const TreeNode* item = node(index);
    if (item == nullptr) {
        return {};
    }
    const bool title = index.column() == titleColumn;
    const QString unreadableReason =
        item->isLeaf() ? unreadableReasons_.value(item->fileID->identifier()) : QString();
    const bool unreadable = !unreadableReason.isEmpty();
    switch (role) {
    case Qt::DisplayRole:
        if (!title && unreadable) {
            return tr("Unreadable");
        }
        if (title && item->archived) {
            return tr("%1 (archived)")
                .arg(NonNilStringValueTransformer::transformedValue(item->title).toString());
        }
        if (!title && !item->counted) {
            // Never counted: no count yet, which is not 0 words.
            return tr("-");
        }
        return title ? NonNilStringValueTransformer::transformedValue(item->title)
                     : QVariant(QLocale().toString(qulonglong(item->wordCount)));
    case Qt::ToolTipRole:
        if (title && item->isGroup()) {
            const auto documents = item->children.size();
            return tr("%Ln document(s)", nullptr, static_cast<int>(documents));
        }
        if (title && item->isLeaf()) {
            // Plain text: the path is the user's. The path tells documents of the same name apart.
            QString tip = item->path.isEmpty() ? item->title : item->path;
            if (item->archived) {
                tip += QLatin1Char('\n') + tr("Archived: the document went missing and its word-count "
                                              "history was kept. It is no longer counted.");
            }
            if (unreadable) {
                tip += QLatin1Char('\n') + tr("Unreadable: %1").arg(unreadableReason);
            }
            return tip;
        }
        if (unreadable) {
            // Plain text: the reason holds a path and the document's name.
            return tr("Unreadable: %1\nLast count read: %2")
                .arg(unreadableReason, QLocale().toString(qulonglong(item->wordCount)));
        }
        if (title) {
            return item->title;
        }
        if (!item->counted) {
            return tr("Not counted yet");
        }
        return tr("%Ln word(s)", nullptr,
                  static_cast<int>(
                      std::min<qulonglong>(qulonglong(item->wordCount), std::numeric_limits<int>::max())));
    case Qt::TextAlignmentRole:
        return title ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                     : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::DecorationRole:
        if (!title) {
            return {};
        }
        if (item->isGroup()) {
            return icon(RowIcon::group);
        }
        if (item->archived) {
            return icon(RowIcon::archived);
        }
        if (unreadable) {
            return icon(RowIcon::unreadable);
        }
        return icon(RowIcon::document);
    case Qt::FontRole:
        if (item->isGroup()) {
            // Group rows carry totals: set apart from the documents beneath them.
            QFont font;
            font.setBold(true);
            return font;
        }
        if (item->archived) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    case sortRole:
        return title ? QVariant(item->title) : QVariant(qulonglong(item->wordCount));
    case isGroupRole:
        return item->isGroup();
    case identifierRole:
        return item->isGroup() ? item->groupID->identifier() : item->fileID->identifier();
    case unreadableReasonRole:
        return unreadableReason;
    case pathRole:
        return item->path;
    case archivedRole:
        return item->archived;
    default:
        return {};
    }
}

const QIcon& FileMonitorTreeModel::icon(RowIcon kind) const {
    auto& made = icons_.at(std::size_t(kind));
    if (!made) {
        const auto themed = [](const char* name, QStyle::StandardPixmap fallback) {
            return ThemeIcon::fromTheme(QLatin1String(name), QApplication::style()->standardIcon(fallback));
        };
        switch (kind) {
        case RowIcon::group:
            made = themed("folder", QStyle::SP_DirIcon);
            break;
        case RowIcon::archived:
            // Not a folder icon: the rows beneath groups must not look like groups.
            made = themed("package-x-generic", QStyle::SP_FileIcon);
            break;
        case RowIcon::unreadable:
            made = themed("dialog-warning", QStyle::SP_MessageBoxWarning);
            break;
        case RowIcon::document:
            made = themed("text-x-generic", QStyle::SP_FileIcon);
            break;
        }
    }
    return *made;
}

QVariant FileMonitorTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return section == titleColumn ? tr("Title") : tr("Words");
    }
    // Counts sort most first at the first click, names from A.
    if (role == Qt::InitialSortOrderRole) {
        return section == wordsColumn ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    if (role == Qt::TextAlignmentRole) {
        return section == wordsColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

Qt::ItemFlags FileMonitorTreeModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (node(index)->isLeaf()) {
        flags |= Qt::ItemNeverHasChildren;
    }
    return flags;
}

const TreeNode* FileMonitorTreeModel::node(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) {
        return nullptr;
    }
    return static_cast<const TreeNode*>(index.internalPointer());
}

QModelIndex FileMonitorTreeModel::indexOfNode(const TreeNode* item, int column) const {
    if (item == nullptr || item == &root_) {
        return {};
    }
    return createIndex(item->row, column, const_cast<TreeNode*>(item));
}

QModelIndex FileMonitorTreeModel::indexOfFile(const FileID& fileID, int column) const {
    return indexOfNode(fileNode(fileID), column);
}

QModelIndex FileMonitorTreeModel::indexOfGroup(const GroupID& groupID, int column) const {
    return indexOfNode(groupNode(groupID), column);
}

TreeNode* FileMonitorTreeModel::fileNode(const FileID& fileID) const {
    return files_.value(fileID.identifier(), nullptr);
}

TreeNode* FileMonitorTreeModel::groupNode(const GroupID& groupID) const {
    return groups_.value(groupID.identifier(), nullptr);
}

TreeNode* FileMonitorTreeModel::nextPlaceInGroup(const GroupID& groupID) const {
    TreeNode* group = groupNode(groupID);
    if (group == nullptr) {
        programmerError(QStringLiteral("Group doesn't exist in view: ") + groupID.identifier(),
                        QString::fromUtf8(Q_FUNC_INFO), QStringLiteral(__FILE__), __LINE__);
    }
    return group;
}

void FileMonitorTreeModel::showGroup(const GroupData& groupData) {
    if (TreeNode* shown = groupNode(groupData.groupID)) {
        // The group is shown already (the full load and its event can both bring it): one row, new title.
        if (shown->title != groupData.title) {
            shown->title = groupData.title;
            const QModelIndex changed = indexOfNode(shown);
            emit dataChanged(changed, changed);
        }
        return;
    }
    auto group = std::make_unique<TreeNode>();
    group->groupID = groupData.groupID;
    group->title = groupData.title;
    group->parent = &root_;
    group->row = int(root_.children.size());
    beginInsertRows({}, group->row, group->row);
    groups_.insert(groupData.groupID.identifier(), group.get());
    root_.children.push_back(std::move(group));
    endInsertRows();
}

void FileMonitorTreeModel::showFileWordCount(const FileWordCountData& data, const GroupID& groupID) {
    TreeNode* group = nextPlaceInGroup(groupID);
    TreeNode* file = fileNode(data.fileID);
    if (file != nullptr) {
        setFileData(file, data);
        if (group != nullptr && file->parent != group) {
            moveNode(file, group);
        }
    } else if (group != nullptr) {
        insertFile(group, data);
    }
}

void FileMonitorTreeModel::showFileWordCountOutsideGroup(const FileWordCountData& data) {
    TreeNode* file = fileNode(data.fileID);
    if (file == nullptr) {
        insertFile(&root_, data);
        return;
    }
    setFileData(file, data);
    if (file->parent != &root_) {
        moveNode(file, &root_);
    }
}

void FileMonitorTreeModel::hideFileWordCountOfID(const FileID& fileID) {
    if (TreeNode* file = fileNode(fileID)) {
        removeNode(file);
    }
}

void FileMonitorTreeModel::hideGroupOfID(const GroupID& groupID) {
    TreeNode* group = groupNode(groupID);
    if (group == nullptr) {
        return;
    }
    // The store keeps a removed group's files, ungrouped: they stay in the window, at the top level.
    while (!group->children.empty()) {
        moveNode(group->children.front().get(), &root_);
    }
    removeNode(group);
}

void FileMonitorTreeModel::showFileArchived(const FileID& fileID) {
    TreeNode* file = fileNode(fileID);
    if (file == nullptr || file->archived) {
        return;
    }
    file->archived = true;
    emit dataChanged(indexOfNode(file, titleColumn), indexOfNode(file, wordsColumn));
}

void FileMonitorTreeModel::replaceWordCount(std::uint64_t count, const FileID& fileID) {
    TreeNode* file = fileNode(fileID);
    if (file == nullptr || (file->wordCount == count && file->counted)) {
        return;
    }
    file->wordCount = count;
    file->counted = true;
    const QModelIndex changed = indexOfNode(file, wordsColumn);
    emit dataChanged(changed, changed);
    updateWordCount(file->parent);
}

void FileMonitorTreeModel::replaceUnreadableReason(const QString& reason, const FileID& fileID) {
    const QString& key = fileID.identifier();
    if (unreadableReasons_.value(key) == reason) {
        return;
    }
    if (reason.isEmpty()) {
        unreadableReasons_.remove(key);
    } else {
        unreadableReasons_.insert(key, reason);
    }
    if (TreeNode* file = fileNode(fileID)) {
        emit dataChanged(indexOfNode(file, titleColumn), indexOfNode(file, wordsColumn));
    }
}

void FileMonitorTreeModel::replaceContent(const std::vector<GroupedFileWordCountData>& groupedFileData,
                                          const std::vector<FileWordCountData>& ungroupedFileData) {
    beginResetModel();
    root_.children.clear();
    files_.clear();
    groups_.clear();
    auto adopt = [this](TreeNode& parent, std::unique_ptr<TreeNode> child) {
        child->parent = &parent;
        child->row = int(parent.children.size());
        if (child->isLeaf()) {
            files_.insert(child->fileID->identifier(), child.get());
        }
        parent.children.push_back(std::move(child));
    };
    for (const auto& groupData : groupedFileData) {
        if (groups_.contains(groupData.groupData.groupID.identifier())) {
            continue;
        }
        auto group = std::make_unique<TreeNode>();
        group->groupID = groupData.groupData.groupID;
        group->title = groupData.groupData.title;
        for (const auto& fileData : groupData.filesData) {
            if (!files_.contains(fileData.fileID.identifier())) {
                adopt(*group, makeFileNode(fileData));
            }
        }
        group->wordCount = total(*group);
        groups_.insert(group->groupID->identifier(), group.get());
        adopt(root_, std::move(group));
    }
    for (const auto& fileData : ungroupedFileData) {
        if (!files_.contains(fileData.fileID.identifier())) {
            adopt(root_, makeFileNode(fileData));
        }
    }
    endResetModel();
}

void FileMonitorTreeModel::insertFile(TreeNode* parent, const FileWordCountData& data) {
    auto file = makeFileNode(data);
    file->parent = parent;
    file->row = int(parent->children.size());
    beginInsertRows(indexOfNode(parent), file->row, file->row);
    files_.insert(data.fileID.identifier(), file.get());
    parent->children.push_back(std::move(file));
    endInsertRows();
    updateWordCount(parent);
}

void FileMonitorTreeModel::moveNode(TreeNode* item, TreeNode* newParent) {
    TreeNode* oldParent = item->parent;
    const int from = item->row;
    const int to = int(newParent->children.size());
    beginMoveRows(indexOfNode(oldParent), from, from, indexOfNode(newParent), to);
    auto owned = std::move(oldParent->children[std::size_t(from)]);
    oldParent->children.erase(oldParent->children.begin() + from);
    renumber(*oldParent, from);
    owned->parent = newParent;
    owned->row = to;
    newParent->children.push_back(std::move(owned));
    endMoveRows();
    updateWordCount(oldParent);
    updateWordCount(newParent);
}

void FileMonitorTreeModel::removeNode(TreeNode* item) {
    TreeNode* parent = item->parent;
    const int row = item->row;
    beginRemoveRows(indexOfNode(parent), row, row);
    if (item->isLeaf()) {
        files_.remove(item->fileID->identifier());
    } else {
        for (const auto& child : item->children) {
            files_.remove(child->fileID->identifier());
        }
        groups_.remove(item->groupID->identifier());
    }
    parent->children.erase(parent->children.begin() + row);
    renumber(*parent, row);
    endRemoveRows();
    updateWordCount(parent);
}

void FileMonitorTreeModel::setFileData(TreeNode* file, const FileWordCountData& data) {
    if (file->title == data.fileName && file->wordCount == data.wordCount && file->path == data.path &&
        file->archived == data.archived && file->counted == data.counted) {
        return;
    }
    file->title = data.fileName;
    file->wordCount = data.wordCount;
    file->path = data.path;
    file->archived = data.archived;
    file->counted = data.counted;
    emit dataChanged(indexOfNode(file, titleColumn), indexOfNode(file, wordsColumn));
    updateWordCount(file->parent);
}

void FileMonitorTreeModel::updateWordCount(TreeNode* group) {
    if (group == nullptr || !group->isGroup()) {
        return;
    }
    const std::uint64_t sum = total(*group);
    if (sum != group->wordCount) {
        group->wordCount = sum;
        const QModelIndex changed = indexOfNode(group, wordsColumn);
        emit dataChanged(changed, changed);
    }
}

std::unique_ptr<TreeNode> FileMonitorTreeModel::makeFileNode(const FileWordCountData& data) {
    auto file = std::make_unique<TreeNode>();
    file->fileID = data.fileID;
    file->title = data.fileName;
    file->wordCount = data.wordCount;
    file->path = data.path;
    file->archived = data.archived;
    file->counted = data.counted;
    return file;
}

std::uint64_t FileMonitorTreeModel::total(const TreeNode& group) {
    constexpr std::uint64_t largest = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t sum = 0;
    for (const auto& child : group.children) {
        sum = child->wordCount > largest - sum ? largest : sum + child->wordCount;
    }
    return sum;
}

void FileMonitorTreeModel::renumber(TreeNode& parent, int from) {
    for (std::size_t row = std::size_t(from); row < parent.children.size(); ++row) {
        parent.children[row]->row = int(row);
    }
}

} // namespace Watchpanel
