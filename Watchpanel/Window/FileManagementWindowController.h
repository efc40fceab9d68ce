#pragma once

#include "Monitoring/File/FileID.h"
#include "Monitoring/Group/GroupID.h"
#include "Watchpanel/Window/ParentGroup.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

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

    // `alertPanel` asks before anything is removed; it must outlive the window.
    explicit FileManagementWindowController(Ledgerline::AlertPanel& alertPanel, QWidget* parent = nullptr);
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

    std::vector<Monitoring::FileID> fileIDsInSelection() const;
    std::vector<Monitoring::GroupID> groupIDsInSelection() const;

private:
    bool confirmRemoval(std::size_t files, std::size_t groups) const;
    void updateButtons();

    Ledgerline::AlertPanel& alertPanel_;
    FileMonitorTreeModel* model_;
    TitleSortProxyModel* proxy_;
    QTreeView* tree_;
    QLabel* emptyHint_;
    QPushButton* addFilesButton_;
    QPushButton* addGroupButton_;
    QPushButton* removeButton_;
    QPushButton* refreshButton_;
    bool contentLoaded_ = false;
};

} // namespace Watchpanel
