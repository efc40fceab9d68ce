#include "Watchpanel/Window/FileManagementWindowController.h"

#include "Ledgerline/UseCases/AlertPanel.h"
#include "Platform/ScreenFit/ScreenFit.h"
#include "Platform/WindowAccess/WindowAccessibility.h"
#include "Platform/WindowAccess/WindowKeys.h"
#include "Platform/Workspace/FileViewer/FileViewer.h"
#include "Platform/Workspace/ThemeIcon.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "Watchpanel/Window/TitleSortProxyModel.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace Watchpanel {

using namespace Monitoring;

FileManagementWindowController::FileManagementWindowController(Ledgerline::AlertPanel& alertPanel,
                                                               FileViewer& fileViewer, QWidget* parent)
    : QWidget(parent, Qt::Window), alertPanel_(alertPanel), fileViewer_(fileViewer),
      model_(new FileMonitorTreeModel(this)), proxy_(new TitleSortProxyModel(this)), tree_(new QTreeView),
      emptyHint_(new QLabel), addFilesButton_(new QPushButton(tr("&Add Documents…"))),
      addGroupButton_(new QPushButton(tr("Add &Group…"))), removeButton_(new QPushButton(tr("&Remove…"))),
      refreshButton_(new QPushButton(tr("Re&fresh"))),
      showInFolderAction_(new QAction(tr("Show in Folder"), this)) {
    setObjectName(QStringLiteral("FileManagementWindowController"));
    setWindowTitle(tr("Documents - Penmark"));
    WindowAccessibility::announceAsWindow(*this);
    resize(560, 420);

    proxy_->setSourceModel(model_);
    tree_->setObjectName(QStringLiteral("fileTree"));
    tree_->setModel(proxy_);
    tree_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setUniformRowHeights(true);
    tree_->setAlternatingRowColors(true);
    tree_->setAllColumnsShowFocus(true);
    tree_->setSortingEnabled(true);
    tree_->sortByColumn(FileMonitorTreeModel::titleColumn, Qt::AscendingOrder);
    tree_->header()->setStretchLastSection(false);
    tree_->header()->setSectionResizeMode(FileMonitorTreeModel::titleColumn, QHeaderView::Stretch);
    tree_->header()->setSectionResizeMode(FileMonitorTreeModel::wordsColumn, QHeaderView::ResizeToContents);
    tree_->setAccessibleName(tr("Monitored documents and groups"));

    emptyHint_->setObjectName(QStringLiteral("emptyHint"));
    emptyHint_->setTextFormat(Qt::PlainText);
    emptyHint_->setWordWrap(true);
    emptyHint_->setAlignment(Qt::AlignCenter);
    emptyHint_->setForegroundRole(QPalette::PlaceholderText);
    emptyHint_->setText(tr("No documents are monitored yet.\n\nChoose “Add Documents…” to follow the word "
                           "counts of plain-text, RTF or Word documents. Penmark keeps a dated count each "
                           "time a document changes."));
    emptyHint_->setMargin(24);

    auto* content = new QStackedWidget;
    content->setObjectName(QStringLiteral("content"));
    content->addWidget(tree_);
    content->addWidget(emptyHint_);

    addFilesButton_->setObjectName(QStringLiteral("addFilesButton"));
    addFilesButton_->setToolTip(
        tr("Choose documents to monitor, in the selected group or outside any group"));
    addGroupButton_->setObjectName(QStringLiteral("addGroupButton"));
    addGroupButton_->setToolTip(tr("Add a group to gather documents under one total"));
    removeButton_->setObjectName(QStringLiteral("removeButton"));
    removeButton_->setToolTip(tr("Stop monitoring the selected documents and groups and remove them from "
                                 "this list (Delete)"));
    refreshButton_->setObjectName(QStringLiteral("refreshButton"));
    refreshButton_->setToolTip(tr("Count the words of every monitored document again (F5)"));
    for (auto* button : {addFilesButton_, addGroupButton_, removeButton_, refreshButton_}) {
        button->setAutoDefault(false);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(addFilesButton_);
    buttons->addWidget(addGroupButton_);
    buttons->addWidget(removeButton_);
    buttons->addStretch(1);
    buttons->addWidget(refreshButton_);

    // Tiled into a third of the screen, the window scrolls to its list and buttons.
    auto* layout = new QVBoxLayout(ScreenFit::scrollingContent(*this));
    layout->addWidget(content, 1);
    layout->addLayout(buttons);

    setTabOrder(tree_, addFilesButton_);
    setTabOrder(addFilesButton_, addGroupButton_);
    setTabOrder(addGroupButton_, removeButton_);
    setTabOrder(removeButton_, refreshButton_);

    connect(addFilesButton_, &QPushButton::clicked, this, &FileManagementWindowController::addMonitor);
    connect(addGroupButton_, &QPushButton::clicked, this, &FileManagementWindowController::addGroup);
    connect(removeButton_, &QPushButton::clicked, this, &FileManagementWindowController::stopMonitoring);
    connect(refreshButton_, &QPushButton::clicked, this, &FileManagementWindowController::refresh);

    auto* removeShortcut = new QShortcut(QKeySequence::Delete, this);
    removeShortcut->setObjectName(QStringLiteral("removeShortcut"));
    connect(removeShortcut, &QShortcut::activated, this, [this] {
        if (removeButton_->isEnabled()) {
            stopMonitoring();
        }
    });
    showInFolderAction_->setObjectName(QStringLiteral("showInFolderAction"));
    showInFolderAction_->setIcon(ThemeIcon::fromTheme(QStringLiteral("folder-open")));
    showInFolderAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    showInFolderAction_->setShortcutContext(Qt::WindowShortcut);
    showInFolderAction_->setToolTip(tr("Show the selected document in the file manager (Ctrl+Shift+O)"));
    connect(showInFolderAction_, &QAction::triggered, this, &FileManagementWindowController::showInFolder);
    // The tree's context menu (also opened with the menu key) holds the action; the window holds its
    // shortcut.
    tree_->setContextMenuPolicy(Qt::ActionsContextMenu);
    tree_->addAction(showInFolderAction_);
    addAction(showInFolderAction_);

    auto* refreshShortcut = new QShortcut(QKeySequence::Refresh, this);
    refreshShortcut->setObjectName(QStringLiteral("refreshShortcut"));
    connect(refreshShortcut, &QShortcut::activated, this, &FileManagementWindowController::refresh);
    WindowKeys::closeOnKeys(*this, WindowKeys::Escape::closes);

    // Groups open, so that new documents in them are seen.
    connect(proxy_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& inserted, int first, int last) {
                if (!inserted.isValid()) {
                    for (int row = first; row <= last; ++row) {
                        tree_->expand(proxy_->index(row, 0));
                    }
                }
                updateButtons();
            });
    connect(proxy_, &QAbstractItemModel::modelReset, this, [this] {
        contentLoaded_ = true;
        tree_->expandAll();
        updateButtons();
    });
    connect(proxy_, &QAbstractItemModel::rowsRemoved, this, &FileManagementWindowController::updateButtons);
    connect(proxy_, &QAbstractItemModel::rowsMoved, this, [this] {
        tree_->expandAll();
        updateButtons();
    });
    connect(proxy_, &QAbstractItemModel::layoutChanged, this, &FileManagementWindowController::updateButtons);
    // The tree view repaints only the cells it was told of after a change whose layout it put off: a
    // group's new total or a row that moved stayed painted as before until the window was shown again.
    // The list is short, so every change repaints it whole.
    auto* viewport = tree_->viewport();
    connect(proxy_, &QAbstractItemModel::rowsInserted, viewport, qOverload<>(&QWidget::update));
    connect(proxy_, &QAbstractItemModel::rowsRemoved, viewport, qOverload<>(&QWidget::update));
    connect(proxy_, &QAbstractItemModel::rowsMoved, viewport, qOverload<>(&QWidget::update));
    connect(proxy_, &QAbstractItemModel::layoutChanged, viewport, qOverload<>(&QWidget::update));
    connect(proxy_, &QAbstractItemModel::dataChanged, viewport, qOverload<>(&QWidget::update));
    connect(tree_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileManagementWindowController::updateButtons);
    updateButtons();
}

FileManagementWindowController::~FileManagementWindowController() = default;

void FileManagementWindowController::showWindow() {
    show();
    raise();
    activateWindow();
    tree_->setFocus();
}

void FileManagementWindowController::closeEvent(QCloseEvent* event) {
    event->ignore();
    hide();
}

void FileManagementWindowController::refresh() {
    if (refreshWordCountHandler) {
        refreshWordCountHandler();
    }
}

void FileManagementWindowController::addMonitor() {
    if (!addMonitorHandler) {
        return;
    }
    // Only a selected group row counts: a selected file inside a group adds outside any group.
    const auto groups = groupIDsInSelection();
    addMonitorHandler(groups.empty() ? ParentGroup() : ParentGroup(groups.front()));
}

void FileManagementWindowController::addGroup() {
    if (addGroupHandler) {
        addGroupHandler(this);
    }
}

void FileManagementWindowController::stopMonitoring() {
    const auto files = fileIDsInSelection();
    const auto groups = groupIDsInSelection();
    if ((!files.empty() || !groups.empty()) && !confirmRemoval(files.size(), groups.size())) {
        return;
    }
    if (removeMonitorHandler) {
        removeMonitorHandler(files);
    }
    if (removeGroupHandler) {
        removeGroupHandler(groups);
    }
}

bool FileManagementWindowController::confirmRemoval(std::size_t files, std::size_t groups) const {
    Ledgerline::AlertPanel::Alert alert;
    alert.style = Ledgerline::AlertPanel::Style::warning;
    const QString documents = tr("%Ln document(s)", nullptr, static_cast<int>(files));
    if (groups == 0) {
        alert.message = tr("Stop monitoring %1?").arg(documents);
    } else if (files == 0) {
        alert.message = tr("Remove %Ln group(s)?", nullptr, static_cast<int>(groups));
    } else {
        alert.message = tr("Stop monitoring %1 and remove the selected groups?").arg(documents);
    }
    QStringList details;
    if (files > 0) {
        details << tr(
            "Penmark stops counting the selected documents and removes them from this list. Their "
            "word-count history will no longer be shown. The documents themselves are not changed.");
    }
    if (groups > 0) {
        details << tr(
            "Documents in a removed group that are not selected stay monitored, outside any group.");
    }
    alert.informativeText = details.join(QStringLiteral("\n\n"));
    alert.buttons = {tr("Remove"), tr("Cancel")};
    alert.title = tr("Remove Documents");
    return alertPanel_.runModal(alert) == 0;
}

void FileManagementWindowController::updateButtons() {
    // Until the first load arrives the list is not known to be empty: no hint flashes up before it.
    const bool empty = contentLoaded_ && model_->rowCount() == 0;
    if (auto* content = qobject_cast<QStackedWidget*>(tree_->parentWidget())) {
        content->setCurrentWidget(empty ? static_cast<QWidget*>(emptyHint_) : tree_);
    }
    removeButton_->setEnabled(tree_->selectionModel()->hasSelection());
    showInFolderAction_->setEnabled(!selectedDocumentPath().isEmpty());
}

QString FileManagementWindowController::selectedDocumentPath() const {
    const auto rows = tree_->selectionModel()->selectedRows(FileMonitorTreeModel::titleColumn);
    if (rows.size() != 1) {
        return {};
    }
    const TreeNode* item = model_->node(proxy_->mapToSource(rows.front()));
    return item != nullptr && item->isLeaf() ? item->path : QString();
}

void FileManagementWindowController::showInFolder() {
    const QString path = selectedDocumentPath();
    if (path.isEmpty()) {
        return;
    }
    // A file manager asked that fails afterwards (xdg-open finding none) is told as one that was not there.
    if (fileViewer_.revealFile(path, [window = QPointer<FileManagementWindowController>(this), path] {
            if (window) {
                window->sayWhereTheDocumentIs(path);
            }
        })) {
        return;
    }
    sayWhereTheDocumentIs(path);
}

void FileManagementWindowController::sayWhereTheDocumentIs(const QString& path) {
    Ledgerline::AlertPanel::Alert alert;
    alert.style = Ledgerline::AlertPanel::Style::informational;
    alert.message = tr("No file manager could be opened.");
    alert.informativeText = tr("The document is at:\n%1").arg(path);
    alert.buttons = {tr("OK")};
    alert.title = tr("Show in Folder");
    static_cast<void>(alertPanel_.runModal(alert));
}

std::vector<FileID> FileManagementWindowController::fileIDsInSelection() const {
    std::vector<FileID> fileIDs;
    for (const QModelIndex& row : tree_->selectionModel()->selectedRows(FileMonitorTreeModel::titleColumn)) {
        const TreeNode* item = model_->node(proxy_->mapToSource(row));
        if (item != nullptr && item->isLeaf()) {
            fileIDs.push_back(*item->fileID);
        }
    }
    return fileIDs;
}

std::vector<GroupID> FileManagementWindowController::groupIDsInSelection() const {
    std::vector<GroupID> groupIDs;
    for (const QModelIndex& row : tree_->selectionModel()->selectedRows(FileMonitorTreeModel::titleColumn)) {
        const TreeNode* item = model_->node(proxy_->mapToSource(row));
        if (item != nullptr && item->isGroup()) {
            groupIDs.push_back(*item->groupID);
        }
    }
    return groupIDs;
}

} // namespace Watchpanel
