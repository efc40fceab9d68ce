#include "Penmark/Shell/DigestViews/PMKAvailableAppsMenu.h"

#include "Penmark/Shell/DigestViews/PMKApplicationChooser.h"
#include "Penmark/Shell/DigestViews/PMKAvailableAppsMenuDelegate.h"

PMKAvailableAppsMenu::PMKAvailableAppsMenu(DesktopFileChooser chooseDesktopFiles, WatchedIds watchedIds,
                                           QWidget* parent)
    : QMenu(parent), chooseDesktopFiles_(std::move(chooseDesktopFiles)), watchedIds_(std::move(watchedIds)) {
    setObjectName(QStringLiteral("availableAppsMenu"));
}

QStringList PMKAvailableAppsMenu::chooseDesktopFilesInDialog(QWidget* parent,
                                                             const QSet<QString>& watchedIds) {
    return PMKApplicationChooser::choose(parent, watchedIds);
}

void PMKAvailableAppsMenu::removeAllItems() {
    clear();
    menuItemHeaderCount_ = 0;
}

void PMKAvailableAppsMenu::addMenuItemHeader() {
    QAction* select = addAction(tr("Select App…"));
    select->setObjectName(QStringLiteral("selectAppItem"));
    connect(select, &QAction::triggered, this, [this] { addAppFromDisk(); });
    addSeparator();
    menuItemHeaderCount_ += 2;
}

void PMKAvailableAppsMenu::fillMenuWithApplications(const std::vector<PMKAppData>& applications) {
    removeAllItems();
    addMenuItemHeader();
    for (const PMKAppData& application : applications) {
        // Menu texts treat "&" as a mnemonic: doubled, a name shows as it is.
        QAction* item = addAction(QString(application.name()).replace('&', QStringLiteral("&&")));
        if (!application.icon().isNull()) {
            item->setIcon(QIcon(QPixmap::fromImage(application.icon().representations().front())));
        }
        connect(item, &QAction::triggered, this, [this, item] { selectAppFromMenu(item); });
    }
}

qsizetype PMKAvailableAppsMenu::applicationIndexOfItem(QAction* item) const {
    const auto index = actions().indexOf(item);
    if (index < 0 || static_cast<quint64>(index) < menuItemHeaderCount_) {
        return -1;
    }
    return index - static_cast<qsizetype>(menuItemHeaderCount_);
}

void PMKAvailableAppsMenu::selectAppFromMenu(QAction* item) {
    const qsizetype index = applicationIndexOfItem(item);
    if (index != -1 && appsMenuDelegate_ != nullptr) {
        appsMenuDelegate_->availableAppsMenuDidSelectApplicationAtIndex(*this, index);
    }
}

void PMKAvailableAppsMenu::addAppFromDisk() {
    const QStringList paths =
        chooseDesktopFiles_
            ? chooseDesktopFiles_(parentWidget(), watchedIds_ ? watchedIds_() : QSet<QString>())
            : QStringList();
    if (!paths.isEmpty() && appsMenuDelegate_ != nullptr) {
        appsMenuDelegate_->availableAppsMenuDidSelectAppsAtURLs(*this, paths);
    }
}
