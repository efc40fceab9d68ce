#include "Ledgerline/Util/ServiceLocator.h"
#include "Monitoring/Events/DomainEventPublisher.h"
#include "Platform/Defaults/UserDefaults.h"
#include "Watchpanel/Bootstrap/BootstrapFileMonitoring.h"
#include "Watchpanel/Window/FileManagementWindowController.h"
#include "Watchpanel/Window/FileMonitorTreeModel.h"
#include "Watchpanel/Window/ShowFileMonitorWindow.h"
#include "Watchpanel/Window/TitleSortProxyModel.h"
#include "tests/Ledgerline/UseCases/UseCaseFixture.h"
#include "tests/Support/LogCapture.h"
#include "tests/Watchpanel/WatchpanelTestSupport.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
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
        start(true);
    }
    // Starts the module on the store in the folder, with its window shown or not made yet.
    void start(bool showWindow) {
        Ledgerline::ServiceLocator::sharedInstance()->setErrorHandler(handler);
        root = std::make_unique<BootstrapFileMonitoring>(
            WindowDialogs{openPanel, titleSheet, alerts, missingFiles, fileViewer}, defaults,
            Monitoring::DomainEventPublisher::sharedInstance());
        root->bootstrapModule(folder.filePath(QStringLiteral("data")));
        if (showWindow) {
            root->showFileMonitoringWindow();
            window = root->showWindowService()->fileManagementWindowController();
        }
    }
    // Quits and starts again on the same store.
    void restart(bool showWindow) {
        window = nullptr;
        root.reset();
        Ledgerline::ServiceLocator::resetSharedInstance();
        Monitoring::DomainEventPublisher::resetSharedInstance();
        start(showWindow);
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

    // The stored outline: each group (title, total) with its files, then the ungrouped files, each file as
    // "name count" with " archived" when paused; the entries of each level sorted.
    QStringList storedOutline() const {
        sqlite3* db = nullptr;
        const QByteArray path =
            QFile::encodeName(folder.filePath(QStringLiteral("data/FileWordCount.sqlite")));
        QMap<qlonglong, QString> groups;
        QMap<qlonglong, QStringList> groupFiles;
        QMap<qlonglong, qulonglong> totals;
        QStringList topLevel;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT id, title FROM file_group", -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                groups.insert(
                    sqlite3_column_int64(statement, 0),
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1))));
            }
            sqlite3_finalize(statement);
            sqlite3_prepare_v2(db,
                               "SELECT f.name, f.paused, f.group_id, (SELECT MAX(c.word_count, 0) FROM "
                               "file_word_count c WHERE c.file_id = f.file_identifier ORDER BY c.date DESC, "
                               "c.id DESC LIMIT 1) FROM monitored_file f",
                               -1, &statement, nullptr);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                const qulonglong count = qulonglong(sqlite3_column_int64(statement, 3));
                const QString line =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))) +
                    QStringLiteral(" %1").arg(count) +
                    (sqlite3_column_int(statement, 1) != 0 ? QStringLiteral(" archived") : QString());
                if (sqlite3_column_type(statement, 2) == SQLITE_NULL) {
                    topLevel << line;
                } else {
                    groupFiles[sqlite3_column_int64(statement, 2)] << QStringLiteral("  ") + line;
                    totals[sqlite3_column_int64(statement, 2)] += count;
                }
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
            QStringList files = groupFiles.value(group.key());
            files.sort();
            topLevel << (QStringList(group.value() + QStringLiteral(" %1").arg(totals.value(group.key()))) +
                         files)
                            .join(QLatin1Char('\n'));
        }
        topLevel.sort();
        return topLevel.join(QLatin1Char('\n')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The same of a model (the window's own or its sorting proxy), from its roles.
    static QStringList modelOutline(const QAbstractItemModel& model) {
        auto line = [](const QModelIndex& title) {
            return title.data(FileMonitorTreeModel::sortRole).toString() + QLatin1Char(' ') +
                   title.siblingAtColumn(FileMonitorTreeModel::wordsColumn)
                       .data(FileMonitorTreeModel::sortRole)
                       .toString() +
                   (title.data(FileMonitorTreeModel::archivedRole).toBool() ? QStringLiteral(" archived")
                                                                            : QString());
        };
        QStringList topLevel;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex title = model.index(row, FileMonitorTreeModel::titleColumn);
            QStringList files;
            for (int child = 0; child < model.rowCount(title); ++child) {
                files << QStringLiteral("  ") +
                             line(model.index(child, FileMonitorTreeModel::titleColumn, title));
            }
            files.sort();
            topLevel << (QStringList(line(title)) + files).join(QLatin1Char('\n'));
        }
        topLevel.sort();
        return topLevel.join(QLatin1Char('\n')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The window's model and the sorted list the user sees agree with the store, and the list on screen
    // is painted from them: a full repaint changes nothing.
    void expectShowsTheStore(const char* step) const {
        // The change asked for has reached the store before the two are compared.
        WatchpanelTest::settle();
        const bool same = QTest::qWaitFor(
            [&] {
                const QStringList stored = storedOutline();
                return modelOutline(*window->model()) == stored &&
                       modelOutline(*window->proxyModel()) == stored;
            },
            5000);
        EXPECT_TRUE(same) << step << "\nstore: " << storedOutline().join(" | ").toStdString()
                          << "\nmodel: " << modelOutline(*window->model()).join(" | ").toStdString()
                          << "\nproxy: " << modelOutline(*window->proxyModel()).join(" | ").toStdString();
        // What the list shows on screen is what it paints from the model now. Compared without touching
        // the screen, so a count or a readability check still on its way is simply waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return listOnScreen() == listPaintedNow(); }, 5000))
            << step << ": the list on screen is not what the model holds";
    }
    QImage listOnScreen() const {
        const QWidget* viewport = window->treeView()->viewport();
        const QPoint origin = viewport->mapTo(window, QPoint(0, 0));
        return window->screen()
            ->grabWindow(window->winId(), origin.x(), origin.y(), viewport->width(), viewport->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage listPaintedNow() const {
        return window->treeView()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QModelIndex sourceRowTitled(const QString& title) const {
        const auto found =
            window->model()->match(window->model()->index(0, 0), FileMonitorTreeModel::sortRole, title, 1,
                                   Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.front();
    }
    void selectTitled(const QString& title) const {
        const QModelIndex row = window->proxyModel()->mapFromSource(sourceRowTitled(title));
        window->treeView()->setCurrentIndex(row);
        window->treeView()->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect |
                                                              QItemSelectionModel::Rows);
    }
    void addGroup(const QString& title) const {
        click("addGroupButton");
        titleSheet->answer(title);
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
    std::shared_ptr<WatchpanelTest::FakeFileViewer> fileViewer =
        std::make_shared<WatchpanelTest::FakeFileViewer>();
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

// Closed with Escape and opened again from the tray, the window is the same one, native window and all,
// and lists the documents as they stand now: an opening makes nothing that the next one adds to.
TEST_F(WindowEndToEndTest, AWindowClosedAndOpenedAgainIsTheSameWindowShowingTheDocumentsNow) {
    click("addFilesButton");
    openPanel->confirm({write(QStringLiteral("draft.txt"), "one two")});
    ASSERT_TRUE(waitUntilShown({"draft.txt 2"})) << shown().join(", ").toStdString();
    const WId nativeWindow = window->winId();
    for (int opening = 3; opening <= 5; ++opening) {
        QTest::keyClick(window->treeView(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, 5000));
        write(QStringLiteral("draft.txt"), QByteArray("word ").repeated(opening));
        root->refreshWordCounts();
        root->showFileMonitoringWindow();
        EXPECT_EQ(root->showWindowService()->fileManagementWindowController(), window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->winId(), nativeWindow);
        EXPECT_TRUE(waitUntilShown({QStringLiteral("draft.txt %1").arg(opening)}))
            << shown().join(", ").toStdString();
    }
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

    // The window is shown again: the same content, the empty document included, once read again.
    QSignalSpy reread(window->model(), &QAbstractItemModel::modelReset);
    root->showFileMonitoringWindow();
    ASSERT_TRUE(reread.wait(5000) || reread.count() > 0);
    EXPECT_EQ(shown(), QStringList({"Novel 3", "  chapter one.md 3", "  empty.txt 0"}));

    select(window->proxyModel()->mapToSource(window->proxyModel()->index(0, 0)));
    click("removeButton");
    ASSERT_TRUE(waitUntilShown({"chapter one.md 3", "empty.txt 0"})) << shown().join(", ").toStdString();
    EXPECT_EQ(storedRows("monitored_file"), 2);
    EXPECT_TRUE(handler->reports().isEmpty()) << handler->reports().join("; ").toStdString();
}

// Every change the user makes, with the list open: the window's model (checked by model testers, also
// through the sorting proxy) and the painted list match the store after each.
TEST_F(WindowEndToEndTest, TheListMatchesTheStoreAfterEveryChange) {
    auto modelTester = std::make_unique<QAbstractItemModelTester>(
        window->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto proxyTester = std::make_unique<QAbstractItemModelTester>(
        window->proxyModel(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    window->show();
    QDir(folder.path()).mkpath(QStringLiteral("old"));
    const QString oldNotes = write(QStringLiteral("old/notes.txt"), "one two three");
    click("addFilesButton");
    openPanel->confirm({write(QStringLiteral("notes.txt"), "one two"), oldNotes,
                        write(QStringLiteral("zeta.txt"), "z z z z z z z z z")});
    expectShowsTheStore("added at the top level");

    addGroup(QStringLiteral("Novel"));
    expectShowsTheStore("group added");
    for (const auto& [name, text] : {std::pair{"alpha.txt", "a b"}, std::pair{"beta.txt", "a b c d"}}) {
        selectTitled(QStringLiteral("Novel"));
        click("addFilesButton");
        openPanel->confirm({write(QString::fromUtf8(name), text)});
        expectShowsTheStore(name);
    }
    selectTitled(QStringLiteral("Novel"));
    click("addFilesButton");
    openPanel->confirm({write(QStringLiteral("gamma.txt"), "g"), write(QStringLiteral("delta.txt"), "d d")});
    expectShowsTheStore("two added into the selected group");

    addGroup(QStringLiteral("Essays"));
    expectShowsTheStore("second group");
    const auto fileOf = [&](const QString& title) {
        return *window->model()->node(sourceRowTitled(title))->fileID;
    };
    const auto groupOf = [&](const QString& title) {
        return *window->model()->node(sourceRowTitled(title))->groupID;
    };
    window->moveMonitorHandler(fileOf(QStringLiteral("beta.txt")), groupOf(QStringLiteral("Essays")));
    expectShowsTheStore("moved between groups");
    window->moveMonitorHandler(fileOf(QStringLiteral("zeta.txt")), groupOf(QStringLiteral("Essays")));
    window->detachMonitorFromGroupHandler(fileOf(QStringLiteral("alpha.txt")));
    expectShowsTheStore("moved into a group and out of one");

    selectTitled(QStringLiteral("gamma.txt"));
    alerts->answer = 0;
    click("removeButton");
    expectShowsTheStore("document removed");

    // The title changed behind the window's back: a refresh reads the list again.
    sqlite3* db = nullptr;
    ASSERT_EQ(
        sqlite3_open(QFile::encodeName(folder.filePath(QStringLiteral("data/FileWordCount.sqlite"))), &db),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE file_group SET title = 'Novella' WHERE title = 'Novel'", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    write(QStringLiteral("delta.txt"), "d d d d d");
    QTest::keyClick(window->treeView(), Qt::Key_F5);
    expectShowsTheStore("renamed group and a document edited, then F5");

    // A document goes missing and its data is put into the archive: it stays, marked.
    ASSERT_TRUE(QFile::remove(folder.filePath(QStringLiteral("delta.txt"))));
    QTest::keyClick(window->treeView(), Qt::Key_F5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return missingFiles->completion != nullptr; }, 5000));
    missingFiles->completion(
        {Ledgerline::MissingFilesQuestion::Answer::keepAsArchive, {missingFiles->listed.front().fileID}});
    expectShowsTheStore("archived");
    EXPECT_TRUE(storedOutline().contains("  delta.txt 5 archived"))
        << storedOutline().join(" | ").toStdString();

    window->close();
    root->showFileMonitoringWindow();
    expectShowsTheStore("reopened");

    // The program starts again on the same store: the archived document is still listed, marked, and is
    // not asked about again.
    modelTester.reset();
    proxyTester.reset();
    restart(true);
    QAbstractItemModelTester restartedTester(window->model(),
                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTest::keyClick(window->treeView(), Qt::Key_F5);
    expectShowsTheStore("restarted");
    EXPECT_TRUE(
        sourceRowTitled(QStringLiteral("delta.txt")).data(FileMonitorTreeModel::archivedRole).toBool());
    EXPECT_EQ(sourceRowTitled(QStringLiteral("delta.txt")).data().toString(), "delta.txt (archived)");
    EXPECT_EQ(missingFiles->asked, 1);
    EXPECT_TRUE(handler->reports().isEmpty()) << handler->reports().join("; ").toStdString();
}

// Two documents of one name are told apart by the path in their tooltips, and "Show in Folder" shows the
// selected one in the file manager, from the keyboard or the list's context menu.
TEST_F(WindowEndToEndTest, DocumentsOfOneNameShowTheirPathsAndOpenTheirFolder) {
    QDir(folder.path()).mkpath(QStringLiteral("old"));
    const QString newer = write(QStringLiteral("notes.txt"), "one");
    const QString older = write(QStringLiteral("old/notes.txt"), "two");
    click("addFilesButton");
    openPanel->confirm({newer, older});
    ASSERT_TRUE(waitUntilShown({"notes.txt 1", "notes.txt 1"})) << shown().join(", ").toStdString();
    QStringList tips;
    for (int row = 0; row < 2; ++row) {
        tips << window->model()
                    ->index(row, FileMonitorTreeModel::titleColumn)
                    .data(Qt::ToolTipRole)
                    .toString();
    }
    tips.sort();
    QStringList paths{older, newer};
    paths.sort();
    EXPECT_EQ(tips, paths);

    EXPECT_EQ(window->treeView()->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(window->treeView()->actions().contains(window->showInFolderAction()));
    EXPECT_FALSE(window->showInFolderAction()->isEnabled()); // nothing selected
    selectTitled(QStringLiteral("notes.txt"));
    const QString selected =
        window->model()->node(window->proxyModel()->mapToSource(window->treeView()->currentIndex()))->path;
    ASSERT_TRUE(window->showInFolderAction()->isEnabled());
    window->treeView()->setFocus();
    QTest::keyClick(window->treeView(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(fileViewer->revealed, std::vector<QString>({selected}));
    EXPECT_TRUE(alerts->shown.empty());
    // The file manager asked fails afterwards (xdg-open exits 3): the user is told where the document is.
    ASSERT_TRUE(fileViewer->lastNotShown);
    fileViewer->lastNotShown();
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_TRUE(alerts->shown.back().informativeText.contains(selected));

    // Without a file manager the user is told at once.
    fileViewer->hasFileManager = false;
    window->showInFolderAction()->trigger();
    ASSERT_EQ(alerts->shown.size(), 2u);
    EXPECT_TRUE(alerts->shown.back().informativeText.contains(selected));
}

// A monitored document becomes unreadable while the program is not running. After the next start it is
// marked in the window whenever the window shows it: opened before the first refresh, or only after it
// (the digest refreshed, the window was made later), and after every refresh; it is logged once per start.
TEST_F(WindowEndToEndTest, ADocumentUnreadableAfterARestartIsMarkedHoweverLateTheWindowOpens) {
    const QString path = write(QStringLiteral("draft.txt"), "It was a dark night.");
    const QString damaged = write(QStringLiteral("notes.docx"), "just some words, no Word document");
    click("addFilesButton");
    openPanel->confirm({path, damaged});
    ASSERT_TRUE(waitUntilShown({"draft.txt 5", "notes.docx 0"})) << shown().join(", ").toStdString();

    // Bytes no encoding reads as text.
    QByteArray noise;
    std::uint32_t seed = 37;
    for (int i = 0; i < 2048; ++i) {
        seed = seed * 1664525u + 1013904223u;
        noise += char(0x80 | (seed >> 24));
    }
    const auto words = [&](const QString& title) {
        return sourceRowTitled(title).siblingAtColumn(FileMonitorTreeModel::wordsColumn).data().toString();
    };
    const auto marked = [&](const char* step) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return words(QStringLiteral("draft.txt")) == QStringLiteral("Unreadable") &&
                       words(QStringLiteral("notes.docx")) == QStringLiteral("Unreadable");
            },
            5000))
            << step << ": " << words(QStringLiteral("draft.txt")).toStdString() << ", "
            << words(QStringLiteral("notes.docx")).toStdString();
        EXPECT_EQ(shown(), QStringList({"draft.txt 5", "notes.docx 0"})) << step << ": the last count stays";
        // One plain sentence under the path, which the tooltip gives once.
        EXPECT_EQ(sourceRowTitled(QStringLiteral("notes.docx")).data(Qt::ToolTipRole).toString(),
                  damaged +
                      QStringLiteral("\nUnreadable: This Word document is damaged: it can't be opened."))
            << step;
    };
    write(QStringLiteral("draft.txt"), noise);
    // Older than the file system's coarse clock could hide: the file is not read again for its age.
    {
        QFile file(folder.filePath(QStringLiteral("draft.txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }

    {
        LogCapture log;
        restart(true);
        click("refreshButton");
        marked("opened before the first refresh");
        // The mark can show before the refresh that logs it is over: its line is waited for.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return QString::fromStdString(log.text()).count(QStringLiteral("is unreadable")) >= 2; },
            5000));
        EXPECT_EQ(QString::fromStdString(log.text()).count(QStringLiteral("is unreadable")), 2);
    }
    LogCapture log;
    restart(false);
    root->refreshWordCounts();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QString::fromStdString(log.text()).count(QStringLiteral("is unreadable")) == 2; },
        5000));
    // A refresh a minute later, over before the window is made.
    root->refreshWordCounts();
    WatchpanelTest::settle();
    root->showFileMonitoringWindow();
    window = root->showWindowService()->fileManagementWindowController();
    marked("opened after the first refresh");
    click("refreshButton");
    WatchpanelTest::settle();
    marked("after Refresh");
    EXPECT_EQ(QString::fromStdString(log.text()).count(QStringLiteral("is unreadable")), 2);
    EXPECT_TRUE(handler->reports().isEmpty()) << handler->reports().join("; ").toStdString();
}

} // namespace
