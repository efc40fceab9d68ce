#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/Group/GroupID.h"
#include "Watchpanel/Window/ParentGroup.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class FileViewer;
class QAction;
class QLabel;
class QPushButton;
class QTreeView;

namespace Ledgerline {
class AlertPanel;
}

namespace Watchpanel {

class FileMonitorTreeModel;
class TitleSortProxyModel;

// The file-monitoring window: an outline of the monitored groups and documents with their word counts,
// and buttons to add documents, add a group, remove the selection and refresh the counts. Its model is
// the view the presenter edits; its buttons become calls of the handlers that the composition root set.
//
// A document's tooltip gives its full path; "Show in Folder" (context menu, the menu key, or
// Ctrl+Shift+O) shows the selected document in the file manager.
//
// Keyboard: Delete removes the selection (after the confirmation), F5 refreshes, Ctrl+W closes.
// Main thread only.
class FileManagementWindowController : public QWidget {
    Q_OBJECT

public:
    using RefreshWordCountHandler = std::function<void()>;
    using AddGroupHandler = std::function<void(FileManagementWindowController*)>;
    using AddMonitorHandler = std::function<void(const ParentGroup&)>;
    using FileIDsHandler = std::function<void(const std::vector<Monitoring::FileID>&)>;
    using GroupIDsHandler = std::function<void(const std::vector<Monitoring::GroupID>&)>;
    using MoveMonitorHandler = std::function<void(const Monitoring::FileID&, const Monitoring::GroupID&)>;
    using DetachMonitorHandler = std::function<void(const Monitoring::FileID&)>;

    // `alertPanel` asks before anything is removed, `fileViewer` shows documents in the file manager; both
    // must outlive the window.
    FileManagementWindowController(Ledgerline::AlertPanel& alertPanel, FileViewer& fileViewer,
                                   QWidget* parent = nullptr);
    ~FileManagementWindowController() override;

    RefreshWordCountHandler refreshWordCountHandler;
    AddGroupHandler addGroupHandler;
    AddMonitorHandler addMonitorHandler;
    FileIDsHandler stopMonitoringHandler;
    FileIDsHandler removeMonitorHandler;
    GroupIDsHandler removeGroupHandler;
    MoveMonitorHandler moveMonitorHandler;
    DetachMonitorHandler detachMonitorFromGroupHandler;

    // Shows the window and brings it to the front.
    void showWindow();

    FileMonitorTreeModel* model() const { return model_; }
    TitleSortProxyModel* proxyModel() const { return proxy_; }
    QTreeView* treeView() const { return tree_; }

    // The button actions.
    void refresh();
    void addMonitor();
    void addGroup();
    // Asks first; with nothing selected, calls both handlers with empty lists.
    void stopMonitoring();
    // Shows the selected document in the file manager; says where it is when no file manager answers.
    void showInFolder();
    // Tells, in an alert, where the document is: no file manager showed it.
    void sayWhereTheDocumentIs(const QString& path);
    QAction* showInFolderAction() const { return showInFolderAction_; }

protected:
    // Closing (Escape, Ctrl+W, the close button) hides the window and keeps its native window for the
    // next opening: a close that Qt carries out destroys it, and every opening made a new one.
    void closeEvent(QCloseEvent* event) override;

    std::vector<Monitoring::FileID> fileIDsInSelection() const;
    std::vector<Monitoring::GroupID> groupIDsInSelection() const;

private:
    bool confirmRemoval(std::size_t files, std::size_t groups) const;
    // The path of the one selected document, or empty.
    QString selectedDocumentPath() const;
    void updateButtons();

    Ledgerline::AlertPanel& alertPanel_;
    FileViewer& fileViewer_;
    FileMonitorTreeModel* model_;
    TitleSortProxyModel* proxy_;
    QTreeView* tree_;
    QLabel* emptyHint_;
    QPushButton* addFilesButton_;
    QPushButton* addGroupButton_;
    QPushButton* removeButton_;
    QPushButton* refreshButton_;
    QAction* showInFolderAction_;
    bool contentLoaded_ = false;
};

} // namespace Watchpanel
