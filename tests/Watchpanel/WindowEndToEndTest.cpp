#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Watchpanel/Bootstrap/BootstrapFileMonitoring.h"
#include "Watchpanel/Window/FileManagementWindowController.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "Watchpanel/Window/ShowFileMonitorWindow.h"
#include "Watchpanel/Window/TitleSortProxyModel.h"
#include "tests/Ledgerline/UseCases/UseCaseFixture.h"
#include "tests/Watchpanel/WatchpanelTestSupport.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace Watchpanel;

namespace {

// The whole module on a real store in a temporary folder, on the Qt event loop, with the file picker,
// the title sheet and the alerts answered by the test.
class WindowEndToEndTest : public testing::Test {
protected:
    void SetUp() override {
        SKIP_SHOWN_WINDOW_UNDER_THREAD_SANITIZER();
        WatchpanelTest::ensureApplication();
        ASSERT_TRUE(folder.isValid());
        Ledgerline::ServiceLocator::sharedInstance()->setErrorHandler(handler);
        root = std::make_unique<BootstrapFileMonitoring>(
            WindowDialogs{openPanel, titleSheet, alerts, missingFiles}, defaults,
            Monitoring::DomainEventPublisher::sharedInstance());
        root->bootstrapModule(folder.filePath(QStringLiteral("data")));
        root->showFileMonitoringWindow();
        window = root->showWindowService()->fileManagementWindowController();
    }
    void TearDown() override {
        if (window != nullptr && !IsSkipped()) {
            WatchpanelTest::keepScreenshot(window,
                                           QStringLiteral("end-to-end-") +
                                               testing::UnitTest::GetInstance()->current_test_info()->name());
        }
        root.reset();
        Ledgerline::ServiceLocator::resetSharedInstance();
        Monitoring::DomainEventPublisher::resetSharedInstance();
    }

    QString write(const QString& name, const QByteArray& text) const {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return file.fileName();
    }
    QStringList shown() const { return WatchpanelTest::outline(*window->model()); }
    bool waitUntilShown(const QStringList& lines) const {
        return QTest::qWaitFor([&] { return shown() == lines; }, 5000);
    }
    void click(const char* button) const { window->findChild<QPushButton*>(button)->click(); }
    void select(const QModelIndex& sourceIndex) const {
        window->treeView()->selectionModel()->select(window->proxyModel()->mapFromSource(sourceIndex),
                                                     QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    }
    qlonglong storedRows(const char* table) const {
        sqlite3* db = nullptr;
        qlonglong count = -1;
        const QByteArray path =
            QFile::encodeName(folder.filePath(QStringLiteral("data/FileWordCount.sqlite")));
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            const QByteArray sql = QByteArray("SELECT COUNT(*) FROM ") + table;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                count = sqlite3_column_int64(statement, 0);
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return count;
    }

    QTemporaryDir folder;
    std::shared_ptr<UserDefaults> defaults =
        std::make_shared<UserDefaults>(folder.filePath(QStringLiteral("Penmark.conf")));
    std::shared_ptr<LedgerlineTest::FakeOpenPanel> openPanel =
        std::make_shared<LedgerlineTest::FakeOpenPanel>();
    std::shared_ptr<LedgerlineTest::FakeTitleSheet> titleSheet =
        std::make_shared<LedgerlineTest::FakeTitleSheet>();
    std::shared_ptr<WatchpanelTest::FakeAlertPanel> alerts =
        std::make_shared<WatchpanelTest::FakeAlertPanel>();
    std::shared_ptr<LedgerlineTest::FakeMissingFilesQuestion> missingFiles =
        std::make_shared<LedgerlineTest::FakeMissingFilesQuestion>();
    std::shared_ptr<LedgerlineTest::RecordingHandler> handler =
        std::make_shared<LedgerlineTest::RecordingHandler>();
    std::unique_ptr<BootstrapFileMonitoring> root;
    FileManagementWindowController* window = nullptr;
};

TEST_F(WindowEndToEndTest, ADocumentIsAddedCountedAgainAfterAnEditAndRemoved) {
    const QString path = write(QStringLiteral("draft.txt"), "It was a dark night.");

    click("addFilesButton");
    ASSERT_EQ(openPanel->opened, 1);
    EXPECT_TRUE(openPanel->requestedExtensions.contains("txt"));
    openPanel->confirm({path});
    ASSERT_TRUE(waitUntilShown({"draft.txt 5"})) << shown().join(", ").toStdString();

    write(QStringLiteral("draft.txt"), "It was a dark and stormy night.");
    QTest::keyClick(window->treeView(), Qt::Key_F5);
    ASSERT_TRUE(waitUntilShown({"draft.txt 7"})) << shown().join(", ").toStdString();
    EXPECT_EQ(storedRows("file_word_count"), 2);

    select(window->proxyModel()->mapToSource(window->proxyModel()->index(0, 0)));
    alerts->answer = 0;
    click("removeButton");
    ASSERT_TRUE(waitUntilShown({})) << shown().join(", ").toStdString();
    EXPECT_EQ(alerts->shown.size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return storedRows("monitored_file") == 0; }, 5000));
    EXPECT_TRUE(handler->reports().isEmpty()) << handler->reports().join("; ").toStdString();
}

TEST_F(WindowEndToEndTest, ADocumentAddedIntoANewGroupEndsInThatGroupAndStaysWhenTheGroupGoes) {
    click("addGroupButton");
    ASSERT_TRUE(titleSheet->pending);
    EXPECT_EQ(titleSheet->window, window);
    titleSheet->answer(QStringLiteral("Novel"));
    ASSERT_TRUE(waitUntilShown({"Novel 0"})) << shown().join(", ").toStdString();

    select(window->proxyModel()->mapToSource(window->proxyModel()->index(0, 0)));
    click("addFilesButton");
    openPanel->confirm({write(QStringLiteral("chapter one.md"), "Call me Ishmael."),
                        write(QStringLiteral("empty.txt"), "")});
    ASSERT_TRUE(waitUntilShown({"Novel 3", "  chapter one.md 3", "  empty.txt 0"}))
        << shown().join(", ").toStdString();

    // The window is shown again: the same content, the empty document included.
    root->showFileMonitoringWindow();
    QTest::qWait(100);
    EXPECT_EQ(shown(), QStringList({"Novel 3", "  chapter one.md 3", "  empty.txt 0"}));

    select(window->proxyModel()->mapToSource(window->proxyModel()->index(0, 0)));
    click("removeButton");
    ASSERT_TRUE(waitUntilShown({"chapter one.md 3", "empty.txt 0"})) << shown().join(", ").toStdString();
    EXPECT_EQ(storedRows("monitored_file"), 2);
    EXPECT_TRUE(handler->reports().isEmpty()) << handler->reports().join("; ").toStdString();
}

} // namespace
