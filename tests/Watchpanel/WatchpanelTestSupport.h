#pragma once

#include "Ledgerline/CoreData/RootManagedObjectContext.h"
#include "Ledgerline/UseCases/AlertPanel.h"
#include "Ledgerline/Util/ServiceLocator.h"
#include "Platform/Workspace/FileViewer/FileViewer.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "tests/Support/ThreadSanitizer.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace WatchpanelTest {

// One QApplication for the whole test program (widgets need it; offscreen by the test launcher).
inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "WatchpanelTest";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        new QApplication(argc, argv);
    }
}

// Answers every alert with a chosen button and keeps what it showed.
class FakeAlertPanel : public Ledgerline::AlertPanel {
public:
    int runModal(const Alert& alert) override {
        shown.push_back(alert);
        return answer;
    }
    std::vector<Alert> shown;
    int answer = 0;
};

// Keeps the paths it was asked to show; answers as if a file manager was there, or not.
class FakeFileViewer : public FileViewer {
public:
    bool revealFile(const QString& path, NotShown notShown) override {
        revealed.push_back(path);
        lastNotShown = std::move(notShown);
        return hasFileManager;
    }
    // What the viewer calls when the file manager it asked fails afterwards.
    NotShown lastNotShown;
    std::vector<QString> revealed;
    bool hasFileManager = true;
};

// The outline as "title count" lines, depth-first in the model's own order, children indented.
inline QStringList outline(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex(),
                           const QString& indent = QString()) {
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex title = model.index(row, Watchpanel::FileMonitorTreeModel::titleColumn, parent);
        const QModelIndex words = model.index(row, Watchpanel::FileMonitorTreeModel::wordsColumn, parent);
        lines << indent + title.data().toString() + QStringLiteral(" ") +
                     words.data(Watchpanel::FileMonitorTreeModel::sortRole).toString();
        lines << outline(model, title, indent + QStringLiteral("  "));
    }
    return lines;
}

// Everything given to the store thread has run and what it sent back to the main thread has arrived,
// twice over: an answer may give the store thread more work (a refresh's count), whose answer comes back.
inline void settle() {
    for (int round = 0; round < 2; ++round) {
        if (const auto context = Ledgerline::ServiceLocator::sharedInstance()->managedObjectContext()) {
            context->waitUntilIdle();
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Keeps a picture of the window next to the test, for a look by eye.
inline void keepScreenshot(QWidget* window, const QString& name) {
    window->grab().save(QDir::current().filePath(name + QStringLiteral(".png")));
}

} // namespace WatchpanelTest
