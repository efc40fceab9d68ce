#include "Ledgerline/Util/ServiceLocator.h"
#include "Ledgerline/WidgetDialogs/WidgetAlertPanel.h"
#include "Watchpanel/Window/FileManagementWindowController.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "Watchpanel/Window/TitleSortProxyModel.h"
#include "tests/Watchpanel/WatchpanelTestSupport.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <map>

using namespace Watchpanel;
using Monitoring::FileID;
using Monitoring::GroupID;

namespace {

// The window over the table of the outline tests, with every handler recording its calls.
class WindowControllerTest : public testing::Test {
protected:
    void SetUp() override {
        WatchpanelTest::ensureApplication();
        window = std::make_unique<FileManagementWindowController>(*alerts, fileViewer);
        window->model()->replaceContent(
            {{{a, QStringLiteral("A")},
              {{ten, QStringLiteral("ten.txt"), 10}, {five, QStringLiteral("five.txt"), 5}}},
             {{b, QStringLiteral("B")}, {}}},
            {{seven, QStringLiteral("seven.txt"), 7}});
        window->refreshWordCountHandler = [this] {
            ++refreshes;
        };
        window->addMonitorHandler = [this](const ParentGroup& parent) {
            parents.push_back(parent);
        };
        window->removeMonitorHandler = [this](const std::vector<FileID>& files) {
            removedFiles.push_back(files);
        };
        window->removeGroupHandler = [this](const std::vector<GroupID>& groups) {
            removedGroups.push_back(groups);
        };
        window->addGroupHandler = [this](FileManagementWindowController* controller) {
            groupWindows.push_back(controller);
        };
    }

    void select(const QModelIndex& sourceIndex) {
        window->treeView()->selectionModel()->select(window->proxyModel()->mapFromSource(sourceIndex),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QPushButton* button(const char* name) const { return window->findChild<QPushButton*>(name); }

    GroupID a, b;
    FileID ten, five, seven;
    std::shared_ptr<WatchpanelTest::FakeAlertPanel> alerts =
        std::make_shared<WatchpanelTest::FakeAlertPanel>();
    WatchpanelTest::FakeFileViewer fileViewer;
    std::unique_ptr<FileManagementWindowController> window;
    int refreshes = 0;
    std::vector<ParentGroup> parents;
    std::vector<std::vector<FileID>> removedFiles;
    std::vector<std::vector<GroupID>> removedGroups;
    std::vector<FileManagementWindowController*> groupWindows;
};

TEST_F(WindowControllerTest, AddingFilesGoesIntoTheSelectedGroupOnly) {
    button("addFilesButton")->click();
    select(window->model()->indexOfFile(ten));
    button("addFilesButton")->click();
    window->treeView()->clearSelection();
    select(window->model()->indexOfGroup(b));
    button("addFilesButton")->click();
    button("addGroupButton")->click();

    ASSERT_EQ(parents.size(), 3u);
    EXPECT_EQ(parents[0], std::nullopt);
    EXPECT_EQ(parents[1], std::nullopt);
    EXPECT_EQ(parents[2], ParentGroup(b));
    EXPECT_EQ(groupWindows, std::vector<FileManagementWindowController*>({window.get()}));
}

TEST_F(WindowControllerTest, RemovingAsksFirstAndSaysWhatIsLost) {
    EXPECT_FALSE(button("removeButton")->isEnabled());
    select(window->model()->indexOfFile(ten));
    select(window->model()->indexOfGroup(b));
    EXPECT_TRUE(button("removeButton")->isEnabled());

    alerts->answer = 1;
    button("removeButton")->click();
    EXPECT_TRUE(removedFiles.empty());
    EXPECT_TRUE(removedGroups.empty());

    alerts->answer = 0;
    button("removeButton")->click();
    ASSERT_EQ(alerts->shown.size(), 2u);
    const auto& alert = alerts->shown.back();
    EXPECT_EQ(alert.buttons, QStringList({"Remove", "Cancel"}));
    EXPECT_TRUE(alert.informativeText.contains("history")) << alert.informativeText.toStdString();
    EXPECT_TRUE(alert.informativeText.contains("stay monitored, outside any group"));
    EXPECT_EQ(removedFiles, std::vector<std::vector<FileID>>({{ten}}));
    EXPECT_EQ(removedGroups, std::vector<std::vector<GroupID>>({{b}}));
}

TEST_F(WindowControllerTest, RemovingNothingAsksNothingAndCallsBothHandlersWithEmptyLists) {
    window->stopMonitoring();
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_EQ(removedFiles, std::vector<std::vector<FileID>>({{}}));
    EXPECT_EQ(removedGroups, std::vector<std::vector<GroupID>>({{}}));
}

TEST_F(WindowControllerTest, DeleteRemovesAfterTheConfirmationAndF5Refreshes) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    select(window->model()->indexOfFile(seven));

    QTest::keyClick(window->treeView(), Qt::Key_F5);
    QTest::keyClick(window->treeView(), Qt::Key_Delete);

    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(removedFiles, std::vector<std::vector<FileID>>({{seven}}));

    // Escape closes the window, as in every other window of Penmark.
    QTest::keyClick(window->treeView(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowControllerTest, AnEmptyListShowsHowToBeginInsteadOfAnEmptyTree) {
    FileManagementWindowController notLoaded(*alerts, fileViewer);
    EXPECT_EQ(notLoaded.findChild<QStackedWidget*>("content")->currentWidget(), notLoaded.treeView());

    auto* content = window->findChild<QStackedWidget*>("content");
    EXPECT_EQ(content->currentWidget(), window->treeView());
    window->model()->replaceContent({}, {});
    EXPECT_EQ(content->currentWidget()->objectName(), "emptyHint");
    window->model()->showGroup({GroupID(), QStringLiteral("Novel")});
    EXPECT_EQ(content->currentWidget(), window->treeView());
}

} // namespace

namespace {

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    dark.setColor(QPalette::WindowText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::AlternateBase, QColor(0x26, 0x26, 0x26));
    dark.setColor(QPalette::Text, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::PlaceholderText, QColor(0x9a, 0x9a, 0x9a));
    dark.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    dark.setColor(QPalette::ButtonText, QColor(0xe6, 0xe6, 0xe6));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x6f, 0xb4));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
    return dark;
}

TEST(WindowPictureTest, KeepsPicturesOfTheWindowInLightAndDarkPalettes) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    WatchpanelTest::ensureApplication();
    const QPalette original = QApplication::palette();
    // The mean lightness of a picture, 0 to 255.
    const auto lightness = [](const QImage& picture) {
        const QImage small = picture.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        qint64 sum = 0;
        for (int y = 0; y < small.height(); ++y) {
            for (int x = 0; x < small.width(); ++x) {
                sum += QColor(small.pixel(x, y)).lightness();
            }
        }
        return sum / (qint64{small.width()} * small.height());
    };
    std::map<bool, qint64> lightnessOf;
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(dark ? darkPalette() : original);
        WatchpanelTest::FakeAlertPanel alerts;
        WatchpanelTest::FakeFileViewer fileViewer;
        FileManagementWindowController window(alerts, fileViewer);
        const GroupID novel, essays;
        const FileID chapter;
        window.model()->replaceContent(
            {{{novel, QStringLiteral("The Long Winter (novel)")},
              {{chapter, QStringLiteral("Chapter 1 – Arrival.md"), 4210},
               {FileID(), QStringLiteral("Chapter 2 – <b>The Thaw</b>.docx"), 3875},
               {FileID(), QStringLiteral("chapter 10 – Notes.txt"), 512}}},
             {{essays, QStringLiteral("essays")}, {{FileID(), QStringLiteral("On walking.rtf"), 1830}}},
             {{GroupID(), QStringLiteral("Empty group")}, {}}},
            {{FileID(), QStringLiteral("shopping list.txt"), 0},
             {FileID(), QStringLiteral("Letter to the editor.doc"), 1204567}});
        window.show();
        window.treeView()->selectionModel()->select(
            window.proxyModel()->mapFromSource(window.model()->indexOfFile(chapter)),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QApplication::processEvents();
        const QString full = dark ? QStringLiteral("file-monitoring-window-dark")
                                  : QStringLiteral("file-monitoring-window-light");
        WatchpanelTest::keepScreenshot(&window, full);
        // What the picture shows: three groups and two documents of their own, the chapter selected.
        EXPECT_EQ(window.proxyModel()->rowCount(), 5);
        EXPECT_EQ(window.treeView()->selectionModel()->selectedRows().size(), 1);
        const QImage withDocuments(QDir::current().filePath(full + QStringLiteral(".png")));
        ASSERT_FALSE(withDocuments.isNull());
        lightnessOf[dark] = lightness(withDocuments);

        window.model()->replaceContent({}, {});
        QApplication::processEvents();
        const QString empty = dark ? QStringLiteral("file-monitoring-window-empty-dark")
                                   : QStringLiteral("file-monitoring-window-empty-light");
        WatchpanelTest::keepScreenshot(&window, empty);
        EXPECT_EQ(window.proxyModel()->rowCount(), 0);
        const QImage withoutDocuments(QDir::current().filePath(empty + QStringLiteral(".png")));
        ASSERT_FALSE(withoutDocuments.isNull());
        EXPECT_NE(withDocuments, withoutDocuments);
    }
    QApplication::setPalette(original);
    // The dark palette's picture is the darker one.
    EXPECT_LT(lightnessOf[true] + 40, lightnessOf[false]);
}

} // namespace

namespace {

TEST(WindowPictureTest, KeepsAPictureOfTheRemovalConfirmation) {
    SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
    WatchpanelTest::ensureApplication();
    Ledgerline::WidgetAlertPanel alerts;
    WatchpanelTest::FakeFileViewer fileViewer;
    FileManagementWindowController window(alerts, fileViewer);
    const FileID file;
    const GroupID group;
    window.model()->replaceContent({{{group, QStringLiteral("Novel")}, {}}},
                                   {{file, QStringLiteral("<i>notes</i>.txt"), 12}});
    std::vector<FileID> removed;
    window.removeMonitorHandler = [&](const std::vector<FileID>& files) {
        removed = files;
    };
    window.show();
    for (const QModelIndex& row : {window.model()->indexOfFile(file), window.model()->indexOfGroup(group)}) {
        window.treeView()->selectionModel()->select(window.proxyModel()->mapFromSource(row),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QString shownText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text() + QStringLiteral("\n") + box->informativeText();
        WatchpanelTest::keepScreenshot(box, QStringLiteral("file-monitoring-removal-confirmation"));
        box->reject();
    });
    window.stopMonitoring();

    EXPECT_EQ(shownText.left(shownText.indexOf(u'\n')),
              "Stop monitoring 1 document and remove the selected groups?");
    EXPECT_TRUE(removed.empty());
}

} // namespace
